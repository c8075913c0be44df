// `tesmark doctor` about where seals come from.

#include <gmock/gmock.h>

#include <filesystem>
#include <tuple>

#include "SourceFixture.h"
#include "components/http/SealServiceSettings.h"
#include "foundation/Registry.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;

class SealSourceDoctorTest : public SourceFixture {
protected:
    // What doctor finds about `subject`, with "WRONG: " in front of a problem.
    std::string Finding(const std::string& subject) const {
        const Json::Value findings = Json({"doctor"})["findings"];
        for (const Json::Value& finding : findings) {
            if (finding["subject"] != subject) continue;
            return (finding["ok"].asBool() ? "" : "WRONG: ") + finding["text"].asString();
        }
        return "none";
    }
};

TEST_F(SealSourceDoctorTest, AMachineOfWhichNothingWasSetTakesSealsFromItsKeys) {
    EXPECT_EQ(Finding("seal source"), "the keys");
    EXPECT_EQ(Finding("seal status"), "not asked for");
}

TEST_F(SealSourceDoctorTest, AValueThatStandsForNoSourceIsToldWithTheKeys) {
    m_prefix.SetNumber("bSealPosition", 7);
    EXPECT_EQ(Finding("seal source"),
              "the keys: bSealPosition is 7, which stands for no other place");
    m_prefix.SetNumber("bSealPosition", 2);
    EXPECT_EQ(Finding("seal source"), "the keys");
}

TEST_F(SealSourceDoctorTest, TheOnlineServiceNeedsAnAddressOfItsForm) {
    Set("bSealPosition", "1");
    EXPECT_THAT(Finding("seal source"),
                HasSubstr("WRONG: Seals come from the online service; its"));
    Set("sWSURL", "http://user:secret@seals.example/other");
    EXPECT_EQ(Finding("seal source"),
              "WRONG: No online service can be asked at http://user:***@seals.example/other: it "
              "doesn't end with /QelmServlet.");
    Set("sWSURL", "http://seals.example/QelmServlet");
    EXPECT_EQ(Finding("seal source"),
              "the online service at http://seals.example/QelmServlet (not asked)");
}

TEST_F(SealSourceDoctorTest, AnAddressThatTheLibraryTakesForNoneIsAProblem) {
    Set("bSealPosition", "1");
    Set("ReqEsealStatus", "1");
    const std::string longest = "http://" + std::string(180, 'a') + "/QelmServlet";
    for (const char* const name : {"sWSURL", "sEsealStateUrl"}) {
        const std::string subject = name == std::string("sWSURL") ? "seal source" : "seal status";
        m_prefix.SetText(name, longest);
        EXPECT_THAT(Finding(subject), HasSubstr("(not asked)"));
        m_prefix.SetText(name, "http://a" + longest.substr(7));
        EXPECT_THAT(Finding(subject), AllOf(HasSubstr("WRONG: "), HasSubstr("takes it for none")));
    }
}

TEST_F(SealSourceDoctorTest, AnAddressThatIsNotInUseIsNoProblem) {
    Set("sWSURL", "rubbish");
    EXPECT_EQ(Finding("seal source"), "the keys");
}

TEST_F(SealSourceDoctorTest, WhereNamesAreDrawnThereAreNoSeals) {
    Set("bSealPosition", "4");
    EXPECT_EQ(Finding("seal source"), "none: pictures are drawn of the certificate's name");
}

TEST_F(SealSourceDoctorTest, AStatusThatIsToBeAskedForNeedsAnAddress) {
    Set("ReqEsealStatus", "1");
    EXPECT_EQ(Finding("seal status"),
              "WRONG: A seal's status is to be asked for; no address is set.");
    Set("sEsealStateUrl", "htp://status.example");
    EXPECT_THAT(Finding("seal status"),
                HasSubstr("WRONG: No status can be asked for at htp://status.example: "));
    Set("sEsealStateUrl", "http://status.example/state");
    EXPECT_EQ(Finding("seal status"), "http://status.example/state (not asked)");
    Set("ReqEsealStatus", "2");
    EXPECT_EQ(Finding("seal status"), "not asked for") << "1 alone asks";
}

// How services are reached.
class ServiceExchangeDoctorTest : public SealSourceDoctorTest {
protected:
    std::string Found() const { return Finding("service exchange"); }
    void UseService() const {
        Set("sWSURL", "https://seals.example/QelmServlet");
        Set("bSealPosition", "1");
    }
    // As it may come into the store by other hands.
    static CRegistry Store() {
        return CRegistry(platform::CreateRegistryKey(
            platform::RegistryRootKey(platform::RegistryRoot::LocalMachine),
            kSealServiceSettingsKey));
    }
    static void StoreNumber(const char* name, unsigned int number) {
        ASSERT_TRUE(platform::SetRegistryNumber(Store().key, name, number));
    }
};

TEST_F(ServiceExchangeDoctorTest, WhatHoldsIsToldWhetherItWasSetOrNot) {
    EXPECT_EQ(Found(),
              "10 seconds to reach a server, 30 for all, 64 MiB of an answer, the system's "
              "certificates (not in use)");
    UseService();
    Set("ServiceConnectTimeout", "3");
    Set("ServiceTimeout", "7");
    Set("ServiceLargestAnswer", "2");
    Set("ServiceProxy", "http://user:Xq7-4711@proxy:3128");
    MakeKey("rsa", "rsa2048");
    const std::string file = InTrust("velmora-development-rsa.pem");
    Set("ServiceCaFile", file);
    EXPECT_EQ(Found(),
              "3 seconds to reach a server, 7 for all, 2 MiB of an answer, the "
              "certificates of " +
                  file + ", by http://user:***@proxy:3128");
}

TEST_F(ServiceExchangeDoctorTest, ACaFileThatIsNotThereOrHoldsNoCertificateIsNamed) {
    UseService();
    const std::string file = InPrefix("ca.pem");
    Set("ServiceCaFile", file);
    EXPECT_EQ(Found(), "WRONG: ServiceCaFile can't be read: " + file + ".");
    WriteFile(file, "a text\n");
    EXPECT_EQ(Found(), "WRONG: ServiceCaFile holds no certificate in PEM: " + file + ".");
    const std::string folder = InPrefix("ca");
    Set("ServiceCaFile", folder);
    std::filesystem::create_directory(folder);
    EXPECT_THAT(Found(), HasSubstr("WRONG: ServiceCaFile can't be read"));
    const Json::Value told = Json({"doctor"});
    EXPECT_GE(told["problems"].asInt(), 1);
}

TEST_F(ServiceExchangeDoctorTest, AProxyThatCanBeNoneIsNamedWithoutItsPassword) {
    UseService();
    Set("ServiceProxy", "htp://user:Xq7-4711@proxy:3128");
    EXPECT_EQ(Found(),
              "WRONG: ServiceProxy can't be used: htp://user:***@proxy:3128: it begins "
              "with neither http://, https:// nor socks5://.");
    Set("ServiceProxy", "socks5://proxy:1080");
    EXPECT_THAT(Found(), HasSubstr("by socks5://proxy:1080"));
}

TEST_F(ServiceExchangeDoctorTest, NumbersAboveTheirLimitsAreNamed) {
    UseService();
    for (const auto& [value, number, told] :
         {std::tuple{"Timeout", 86'400u,
                     "ServiceTimeout is 86400 seconds; the transport takes 600"},
          std::tuple{"ConnectTimeout", 601u,
                     "ServiceConnectTimeout is 601 seconds; the transport takes 600"},
          std::tuple{"LargestAnswer", 1'025u,
                     "ServiceLargestAnswer is 1025 MiB; the transport takes 1024"}}) {
        StoreNumber(value, number);
        EXPECT_EQ(Found(), "WRONG: " + std::string(told) + " at most.");
        StoreNumber(value, 0);
        EXPECT_THAT(Found(), HasSubstr("10 seconds to reach a server, 30 for all, 64 MiB"));
    }
}

TEST_F(ServiceExchangeDoctorTest, WhatIsNoNumberIsNamedWithWhatHoldsInItsPlace) {
    UseService();
    ASSERT_TRUE(platform::SetRegistryString(Store().key, "Timeout", "a minute"));
    EXPECT_EQ(Found(), "WRONG: ServiceTimeout is no number; the transport takes 30 seconds.");
    EXPECT_EQ(ReadSealServiceSettings().timeoutMs, 30'000);
}

TEST_F(ServiceExchangeDoctorTest, ATimeToReachAServerThatNobodyWaitsForIsNamed) {
    UseService();
    Set("ServiceTimeout", "7");
    EXPECT_THAT(Found(), HasSubstr("10 seconds to reach a server, 7 for all"))
        << "10 is nobody's wish";
    Set("ServiceConnectTimeout", "8");
    EXPECT_EQ(Found(),
              "WRONG: ServiceConnectTimeout is 8 seconds; the whole exchange ends after 7.");
    Set("ServiceConnectTimeout", "7");
    EXPECT_THAT(Found(), HasSubstr("7 seconds to reach a server, 7 for all"));
}

TEST_F(ServiceExchangeDoctorTest, AStatusThatIsAskedForTakesTheSameWay) {
    Set("ServiceCaFile", InPrefix("ca.pem"));
    EXPECT_THAT(Found(), HasSubstr("(not in use)"));
    Set("ReqEsealStatus", "1");
    Set("sEsealStateUrl", "https://status.example/");
    EXPECT_THAT(Found(), HasSubstr("WRONG: ServiceCaFile can't be read"));
}

}  // namespace
