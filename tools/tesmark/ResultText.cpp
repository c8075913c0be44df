#include "ResultText.h"

#include <array>
#include <cstdio>

#include "components/certservice/ServiceCodes.h"
#include "components/seallibrary/SealCodes.h"
#include "components/transport/TransportCodes.h"
#include "include/TesmarkOpt.h"

namespace {

struct Meaning {
    ExitCode exitCode = ExitCode::kFailed;
    const char* text = nullptr;  // of no code that is known
};

using enum ExitCode;

// These switches are as long as the lists of codes: without a default the compiler tells of a code
// that has no text.
Meaning OfLibrary(TesmarkResult code) {
    switch (code) {
        case TESMARK_OK: return {kOk, "all went well"};
        case TESMARK_CRL_NOT_ACCEPTED:
            return {kFailed, "the revocation list could not be given to a component"};
        case TESMARK_LAST_LOGIN_FAILED:
            return {kFailed, "the certificate service could not tell the last login"};
        case TESMARK_NO_LAST_LOGIN: return {kSetup, "there is no certificate in the key"};
        case TESMARK_SERVICE_DOWN: return {kSetup, "the certificate service is not up"};
        case TESMARK_LAST_LOGIN_NO_MEMORY: return {kFailed, "there is not enough memory"};
        case TESMARK_FAILED:
            return {kFailed,
                    "the revocation list could not be refreshed, or no seal was to be had"};
        case TESMARK_NOT_AN_ES_FILE:
            return {kFailed, "the seal's file doesn't begin with \"ES\", or is cut off"};
        case TESMARK_NULL_ARGUMENT: return {kFailed, "an argument is missing"};
        case TESMARK_NO_SEAL_MATCHES:
            return {kFailed, "no certificate with that seal is on any key"};
        case TESMARK_ENUMERATION_NO_SERVICE:
            return {kSetup, "the certificate service can't be started"};
        case TESMARK_CERT_LIST_FORMAT:
            return {kFailed, "the certificate service's list can't be read"};
        case TESMARK_SEAL_FORMAT:
            return {kFailed, "the seal's file doesn't begin with \"ES\", or is cut off"};
        case TESMARK_CANCELLED:
            return {kChoice, "the selection was cancelled, or its dialog could not be shown"};
        case TESMARK_BUSY: return {kFailed, "a selection is already running"};
        case TESMARK_NOT_TRUSTED:
            return {kFailed, "the certificate's chain is not trusted on this machine"};
        case TESMARK_TIME_STAMP_FAILED: return {kFailed, "the time stamp could not be made"};
        case TESMARK_CERT_FIELD_FAILED:
            return {kFailed, "a field of the certificate can't be read"};
        case TESMARK_COPY_NOT_OPENED:
        case TESMARK_COPY_NOT_WRITTEN:
        case TESMARK_COPY_NOT_CLOSED: return {kFailed, "a copy for debugging can't be written"};
        case TESMARK_NO_MEMORY:
            return {kFailed, "there is not enough memory, or a buffer was too small"};
        case TESMARK_SERVICE_NOT_FOUND:
            return {kSetup, "the certificate service's file was not found"};
        case TESMARK_SERVICE_FAILED: return {kSetup, "the certificate service did not start"};
        case TESMARK_DEVICE_COUNT_FAILED: return {kFailed, "the keys could not be counted"};
        case TESMARK_NO_KEY: return {kSetup, "no key is present"};
        case TESMARK_NO_CERT: return {kSetup, "there is no certificate in any key"};
        case TESMARK_CERT_LIST_FAILED: return {kFailed, "the list of certificates can't be had"};
        case TESMARK_PKCS7_FAILED:
            return {kFailed, "the certificate service could not make the signature"};
        case TESMARK_BASE64_FAILED:
            return {kFailed, "the certificate service could not encode the certificate"};
        case TESMARK_CERT_INFO_NO_MEMORY:
            return {kFailed, "the certificate can't be decoded, or memory ran out"};
        case TESMARK_KEY_FILE_FAILED:
            return {kFailed,
                    "a file of the key can't be read, or no component accepts a file's signature"};
        case TESMARK_CERT_EXPORT_FAILED:
            return {kFailed, "the certificate can't be read from its key"};
        case TESMARK_BAD_ARGUMENT: return {kFailed, "a field number is out of range"};
        case TESMARK_SIGNED_MESSAGE_FAILED:
            return {kFailed, "this is not a PKCS#7 that can be read"};
        case TESMARK_TIME_OUTSIDE_VALIDITY:
            return {kFailed, "the signing time lies outside the validity of the certificate"};
        case TESMARK_CERT_EXPIRED:
            return {kFailed, "the certificate has expired or is not yet valid"};
        case TESMARK_NO_LAST_LOGIN_CALL:
            return {kSetup, "the certificate service is too old to tell the last login"};
        case TESMARK_NOT_SHORT: return {kFailed, "the short way does not apply"};
        case TESMARK_CERT_REVOKED: return {kFailed, "the certificate is revoked"};
        case TESMARK_CRL_FAILED: return {kFailed, "the revocation list could not be obtained"};
        case TESMARK_NO_SCANNED_FILE: return {kFailed, "the scan brought no file"};
        case TESMARK_SCANNED_SEAL_UNREAD:
            return {kFailed,
                    "a seal that the scan or the online service brought can't be read, or nothing "
                    "was drawn"};
        case TESMARK_ONLINE_CANCELLED:
            return {kChoice, "none of the online service's seals was picked"};
        case TESMARK_STYLE_OUT_OF_RANGE:
            return {kFailed, "a size of the picture's style is out of range"};
        case TESMARK_NO_ONLINE_ADDRESS: return {kSetup, "the online seal service has no address"};
        case TESMARK_SERVICE_REFUSED: return {kFailed, "the online seal service refused"};
        case TESMARK_NO_ONLINE_SEAL:
            return {kFailed, "the online seal service has no seal of this certificate"};
        case TESMARK_CERT_NOT_IN_USE:
            return {kFailed, "the certificate is on no key, or not the selected one"};
        case TESMARK_NO_SCANNED_SEAL:
            return {kFailed, "none of the files that the scan brought is a seal"};
        case TESMARK_LOGIN_FAILED: return {kPin, "the login to the key failed"};
    }
    return {};
}

Meaning OfService(ServiceCode code) {
    switch (code) {
        case kServiceOk: break;
        case kServiceUnknownFailure:
            return {kFailed, "the certificate service failed and told no cause"};
        case kServiceNotSupported: return {kFailed, "the certificate service doesn't offer this"};
        case kServiceBadArgument: return {kFailed, "the certificate service refused an argument"};
        case kServiceBufferTooSmall: return {kFailed, "a buffer was too small"};
        case kServiceNotInitialised: return {kSetup, "the certificate service is not up"};
        case kServiceNoSuchCertificate: return {kFailed, "no key bears that certificate"};
        case kServiceKeyRemoved: return {kSetup, "the key was pulled, or its folder is gone"};
        case kServiceNoSuchFile: return {kFailed, "the key has no file of that name"};
        case kServiceKeyDamaged: return {kFailed, "the key's record is damaged"};
        case kServicePinWrong: return {kPin, "the PIN is wrong"};
        case kServiceKeyLocked: return {kPin, "the key is locked after too many wrong PINs"};
        case kServicePinCancelled: return {kPin, "the PIN entry was closed"};
        case kServicePinUnavailable:
            return {kPin, "the PIN is needed and no program can ask for it"};
        case kServiceCertificateDamaged: return {kFailed, "the certificate is damaged"};
        case kServiceNoSuchField: return {kFailed, "the certificate doesn't have that field"};
        case kServiceSignatureInvalid: return {kFailed, "the signature is not valid"};
        case kServiceMessageDamaged: return {kFailed, "this is not a PKCS#7 that can be read"};
        case kServiceDigestMismatch: return {kFailed, "the signature was made over other data"};
        case kServiceAlgorithmUnknown:
            return {kFailed, "the algorithm is unknown, or doesn't fit the key"};
        case kServiceSignerMissing:
            return {kFailed, "the signature lacks its signer's certificate"};
        case kServiceSignerUnfit:
            return {kFailed, "the signer's certificate is not for signatures"};
        case kServiceDataAmbiguous:
            return {kFailed, "a signature of such data would be one of something else as well"};
        case kServiceTimeStampMissing: return {kFailed, "the signature carries no time stamp"};
        case kServiceTimeStampRefused:
            return {kFailed, "the time-stamp authority granted no stamp"};
        case kServiceTimeStampDamaged: return {kFailed, "this is no time stamp that can be read"};
        case kServiceTimeStampMismatch: return {kFailed, "the time stamp is over something else"};
        case kServiceTimeStampCertificateMissing:
            return {kFailed, "the time stamp lacks its authority's certificate"};
        case kServiceTimeStampAlgorithmUnknown:
            return {kFailed, "the time stamp's algorithm is unknown"};
        case kServiceTimeStampDigestMismatch:
            return {kFailed, "the time stamp tells something else than was signed"};
        case kServiceTimeStampSignatureInvalid:
            return {kFailed, "the time stamp's signature is not valid"};
        case kServiceTimeStampCertificateUnbound:
            return {kFailed, "the time stamp names another certificate than its authority's"};
        case kServiceTimeStampPurpose:
            return {kFailed, "the authority's certificate is not for time stamps"};
        case kServiceTimeStampUntrusted:
            return {kFailed, "the time-stamp authority is not trusted on this machine"};
        case kServiceTimeStampExpired:
            return {kFailed, "the time-stamp authority's certificate has expired"};
        case kServiceTimeStampNotYetValid:
            return {kFailed, "the time-stamp authority's certificate is not yet valid"};
        case kServiceTimeStampRevoked:
            return {kFailed, "the time-stamp authority's certificate is revoked"};
        case kServiceTimeStampIssuerRevoked:
            return {kFailed, "the certificate of the time-stamp authority's issuer is revoked"};
        case kServiceTimeStampRevocationUndecided:
            return {kFailed, "whether the time-stamp authority is revoked can't be told"};
        case kServiceScanNeeded: return {kPin, "it needs a scan by phone first"};
        case kServiceScanNotBase64: return {kFailed, "the scan's request is not Base64"};
        case kServiceScanNotJson: return {kFailed, "the scan's request is not a JSON object"};
        case kServiceScanMemberMissing: return {kFailed, "the scan's request lacks a member"};
        case kServiceScanMemberKind: return {kFailed, "a member of the scan's request is no text"};
        case kServiceScanMemberSurplus:
            return {kFailed, "the scan's request has a member too many"};
        case kServiceScanMemberValue:
            return {kFailed, "a member of the scan's request has another text"};
        case kServiceScanRefused: return {kPin, "the scan was refused on the phone"};
        case kServiceScanUnanswered: return {kPin, "nobody answered the scan on the phone"};
        case kServiceFileUnreadable: return {kFile, "the file can't be opened or read"};
        case kServiceRevocationListDamaged: return {kFailed, "the revocation list is damaged"};
        case kServiceTokenFailure:
            return {kFailed, "the token's module reports a failure of its own"};
        case kServiceNetworkFailure: return {kFailed, "the network can't be reached"};
    }
    return {};
}

Meaning OfSeal(SealCode code) {
    switch (code) {
        case kSealOk: break;
        case kSealBadArgument: return {kFailed, "the seal library refused an argument"};
        case kSealBufferTooSmall: return {kFailed, "a buffer was too small"};
        case kSealNotSupported: return {kFailed, "the seal library doesn't offer this"};
        case kSealTooLarge: return {kFailed, "the seal or the signature is too large"};
        case kSealNoMemory: return {kFailed, "there is not enough memory"};
        case kSealServiceMissing:
            return {kSetup, "the seal library can't load the certificate service"};
        case kSealServiceIncomplete:
            return {kSetup, "the certificate service lacks an entry point"};
        case kSealServiceFailed:
            return {kSetup, "the certificate service did not start for the seal library"};
        case kSealDamaged: return {kFailed, "the seal is damaged, or no seal at all"};
        case kSealMakerCertificateDamaged:
            return {kFailed, "the seal maker's certificate is damaged"};
        case kSealMakerSignatureInvalid:
            return {kFailed, "the seal maker's signature on the seal is not valid"};
        case kSealMakerNotTrusted:
            return {kFailed, "the seal maker's certificate is not trusted on this machine"};
        case kSealMakerExpired:
            return {kFailed, "the seal maker's certificate was not valid when it made the seal"};
        case kSealMakerRevoked: return {kFailed, "the seal maker's certificate is revoked"};
        case kSealNotYetValid: return {kFailed, "the seal is not yet valid"};
        case kSealExpired: return {kFailed, "the seal has expired"};
        case kSealSignerNotListed:
            return {kFailed, "the certificate is not one of those that the seal names"};
        case kSealPictureUnusable: return {kFailed, "the seal's picture can't be shown"};
        case kSealSignatureDamaged:
            return {kFailed, "this is not a seal signature that can be read"};
        case kSealTimeUnreadable: return {kFailed, "the seal signature tells no time of signing"};
        case kSealDigestMismatch: return {kFailed, "the seal signature was made over other data"};
        case kSealSignatureInvalid: return {kFailed, "the seal signature's value is not valid"};
        case kSealSignerCertificateDamaged: return {kFailed, "the signer's certificate is damaged"};
        case kSealSignerNotTrusted:
            return {kFailed, "the signer's certificate is not trusted on this machine"};
        case kSealSignerExpired:
            return {kFailed, "the signer's certificate was not valid at the time of signing"};
        case kSealSignerRevoked:
            return {kFailed, "the signer's certificate was revoked at the time of signing"};
        case kSealFileUnreadable: return {kFile, "the signed file can't be read"};
        case kSealAlgorithmMismatch:
            return {kFailed, "the signature algorithm doesn't fit the signer's key"};
        case kSealPropertyNotAscii:
            return {kFailed, "the seal signature's property text is not ASCII"};
        case kSealServiceSignatureBad:
            return {kFailed, "the certificate service made a signature that is not valid"};
        case kSealRevocationListDamaged: return {kFailed, "the revocation list is damaged"};
        case kSealRevocationListForeign:
            return {kFailed, "the revocation list is not of the signer's issuer"};
        case kSealRevokedBefore:
            return {kFailed, "the certificate was already revoked at that time"};
        case kSealSerialNotListed:
            return {kFailed, "the revocation list doesn't name that certificate"};
        case kSealTimeStampDamaged: return {kFailed, "the seal's time stamp can't be read"};
        case kSealTimeStampForeign:
            return {kFailed, "the seal's time stamp belongs to something else"};
        case kSealTimeStampInvalid: return {kFailed, "the seal's time stamp is not valid"};
        case kSealTimeStampAuthorityUnfit:
            return {kFailed, "the time-stamp authority's certificate doesn't fit"};
        case kSealTimeStampNotTrusted:
            return {kFailed,
                    "the time-stamp authority's certificate is not trusted on this machine"};
        case kSealTimeStampAuthorityExpired:
            return {kFailed, "the time-stamp authority's certificate was not valid at that time"};
        case kSealTimeStampRevoked:
            return {kFailed, "the time-stamp authority's certificate is revoked"};
        case kSealNoStatusService:
            return {kSetup, "the seal status service has no address: sEsealStateUrl is not set"};
        case kSealStatusBadAddress:
            return {kSetup, "sEsealStateUrl is no address of http or https"};
        case kSealStatusUnreachable:
            return {kFailed,
                    "the seal status service can't be reached, isn't trusted, or has not answered "
                    "in time"};
        case kSealStatusBadAnswer:
            return {kFailed, "what answers at sEsealStateUrl tells no seal's status"};
        case kSealStatusUnknown: return {kFailed, "the seal status service doesn't know the seal"};
        case kSealStatusSuspended: return {kFailed, "the seal is suspended"};
        case kSealStatusReplaced:
            return {kFailed, "the seal was replaced: another one has its number now"};
    }
    return {};
}

Meaning OfTransport(TransportCode code) {
    switch (code) {
        case kTransportOk: break;
        case kTransportBadArgument: return {kFailed, "the transport refused an argument"};
        case kTransportUnknownName: return {kFailed, "the transport doesn't know a setting's name"};
        case kTransportNoServer: return {kSetup, "the transport was told no address"};
        case kTransportNotSupported: return {kFailed, "the transport doesn't offer this"};
        case kTransportTooLarge: return {kFailed, "the request is too large"};
        case kTransportNoLibrary: return {kSetup, "libcurl can't be had"};
        case kTransportNoResponse: return {kFailed, "there is no answer"};
        case kTransportStaleHandle: return {kFailed, "the exchange is gone"};
        case kTransportAlreadySent: return {kFailed, "the request was sent before"};
        case kTransportTooMany: return {kFailed, "too many exchanges are under way"};
        case kTransportNoMemory: return {kFailed, "there is not enough memory"};
        case kTransportBadAddress:
            return {kSetup, "the address is none of http or https, or has no host"};
        case kTransportBadSetting: return {kSetup, "ServiceCaFile can't be read"};
        case kTransportNoHost: return {kFailed, "the server's or the proxy's name isn't known"};
        case kTransportNoConnection:
            return {kFailed, "nobody listens there, or a firewall is between"};
        case kTransportTimeout: return {kFailed, "the server has not answered in time"};
        case kTransportTls: return {kFailed, "no TLS connection came about"};
        case kTransportUntrusted:
            return {kFailed, "the server's certificate isn't trusted, or is another host's"};
        case kTransportBroken: return {kFailed, "the connection ended before the answer did"};
        case kTransportBadAnswer:
            return {kFailed, "what answers there speaks no HTTP that can be read"};
        case kTransportAnswerTooLarge:
            return {kFailed, "the answer is larger than ServiceLargestAnswer"};
        case kTransportFailed: return {kFailed, "the exchange failed"};
        case kTransportRedirected: return {kFailed, "the server sends on to another address"};
        case kTransportNeedsLogin: return {kFailed, "the server, or the proxy, wants a login"};
        case kTransportRefused: return {kFailed, "the server refuses, or knows no such address"};
        case kTransportServerError: return {kFailed, "the server tells a failure of its own"};
    }
    return {};
}

Meaning MeaningOf(int code) {
    // An enumeration without a type of its own holds no more than its codes have bits for.
    constexpr int kLeastOfLibrary = -0x2000;
    constexpr int kMostOfLibrary = 0x1FFF;
    if (code >= kLeastOfLibrary && code <= kMostOfLibrary) {
        return OfLibrary(static_cast<TesmarkResult>(code));
    }
    for (const Meaning& meaning :
         {OfService(static_cast<ServiceCode>(code)), OfSeal(static_cast<SealCode>(code)),
          OfTransport(static_cast<TransportCode>(code))}) {
        if (meaning.text) return meaning;
    }
    return {};
}

}  // namespace

std::string ResultText(int code) {
    const Meaning meaning = MeaningOf(code);
    return meaning.text ? meaning.text : "a code of a component that has no text here";
}

std::string ResultHint(int code) {
    switch (code) {
        case kSealNoStatusService:
        case kSealStatusBadAddress:
            return "  tell its address: tesmark config set sEsealStateUrl http://HOST/PATH";
        case kSealStatusUnreachable:
        case kSealStatusBadAnswer:
            return "  its address: tesmark config get sEsealStateUrl\n"
                   "  the cause stands in the log";
        case kTransportNoServer:
            return "  tell its address: tesmark config online http://HOST/QelmServlet";
        case kTransportNoLibrary: return "  install libcurl";
        case kTransportBadSetting: return "  its path: tesmark config get ServiceCaFile";
        case kTransportNoHost:
        case kTransportNoConnection:
            return "  look at the address, and at the proxy: tesmark config get ServiceProxy";
        case kTransportTimeout:
            return "  to wait for longer: tesmark config set ServiceTimeout SECONDS";
        case kTransportUntrusted:
            return "  to trust it: tesmark config set ServiceCaFile FILE, with its CA's "
                   "certificate";
        case kTransportAnswerTooLarge:
            return "  to take it: tesmark config set ServiceLargestAnswer MIB";
        case kTransportRedirected:
            return "  tell the new address: tesmark config online http://HOST/QelmServlet";
        case kTransportNeedsLogin:
            return "  user and password stand in the address, or in ServiceProxy: "
                   "http://USER:PASSWORD@HOST";
        case kTransportRefused: return "  look at the address's host and path";
        case kSealStatusReplaced: return "  get the new seal from its maker";
        default: return {};
    }
}

std::string ResultNumber(int code) {
    if (code < 0x10000) return std::to_string(code);
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%08X", static_cast<unsigned int>(code));
    return text.data();
}

ExitCode ExitCodeFor(int code) { return MeaningOf(code).exitCode; }

bool HidesInnerCode(int code) {
    return code == TESMARK_LOGIN_FAILED || code == TESMARK_PKCS7_FAILED ||
           code == TESMARK_CERT_LIST_FAILED || code == TESMARK_CERT_EXPORT_FAILED ||
           code == TESMARK_KEY_FILE_FAILED || code == TESMARK_TIME_STAMP_FAILED ||
           code == TESMARK_CERT_FIELD_FAILED || code == TESMARK_SERVICE_FAILED;
}
