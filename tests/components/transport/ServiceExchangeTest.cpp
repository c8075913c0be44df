// The exchange against services that answer, and fail, in every way.

#include "components/transport/ServiceExchange.h"

#include <gmock/gmock.h>

#include <fstream>

#include "components/transport/TransportCodes.h"
#include "foundation/Text.h"
#include "support/LoopbackServer.h"
#include "support/NoProxy.h"
#include "support/TemporaryPrefix.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using Scheme = LoopbackServer::Scheme;
using Request = LoopbackServer::Request;

class ServiceExchangeTest : public testing::Test {
protected:
    // Long enough for a machine under load; tests of time-outs have their own.
    ServiceExchangeTest() {
        m_settings.connectTimeoutMs = 120'000;
        m_settings.timeoutMs = 120'000;
    }

    int Ask(const std::string& address, std::string_view body = "<a/>") {
        m_answer = "from before";
        return AskService(m_settings, address, {"EncryptType: 0", "RequestContent: XML"}, body,
                          m_answer);
    }
    // The code that an answer with these bytes ends in; nothing may come of a failed one.
    int CodeOf(const std::string& httpAnswer) {
        const LoopbackServer server([&](const Request&) { return httpAnswer; });
        const int code = Ask(server.Url("/QelmServlet"));
        EXPECT_TRUE(code == kTransportOk || m_answer.empty());
        return code;
    }
    int CodeOfStatus(const std::string& status) {
        return CodeOf(LoopbackServer::Page(status, "<error/>"));
    }
    static std::string Echo(const Request& request) {
        return LoopbackServer::Page("200 OK", request.body);
    }
    std::string Written(const std::string& name, const std::string& content) const {
        std::ofstream(m_prefix.Below(name), std::ios::binary) << content;
        return m_prefix.Below(name);
    }

    TemporaryPrefix m_prefix;
    NoProxy m_noProxy;
    SealServiceSettings m_settings;
    std::string m_answer;
};

TEST_F(ServiceExchangeTest, TheBodyGoesOutAndComesBackByteByByte) {
    const LoopbackServer server(Echo);
    const std::string body("<\0\xFF\r\n>", 6);
    EXPECT_EQ(Ask(server.Url("/QelmServlet"), body), kTransportOk);
    EXPECT_EQ(m_answer, body);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_THAT(server.Requests()[0], StartsWith("POST /QelmServlet HTTP/1.1\r\n"));
    EXPECT_THAT(server.Requests()[0], HasSubstr("\r\nEncryptType: 0\r\n"));
    EXPECT_THAT(server.Requests()[0], HasSubstr("\r\nRequestContent: XML\r\n"));
    EXPECT_THAT(server.Requests()[0], HasSubstr("\r\nContent-Length: 6\r\n"));
}

TEST_F(ServiceExchangeTest, ALargeBodyIsSentWithoutWaitingForLeave) {
    const LoopbackServer server(Echo);
    const std::string body(3 << 20, 'x');
    EXPECT_EQ(Ask(server.Url("/"), body), kTransportOk);
    EXPECT_TRUE(m_answer == body);
    EXPECT_THAT(server.Requests()[0], Not(HasSubstr("Expect:")));
}

TEST_F(ServiceExchangeTest, AnEmptyBodyAndAnEmptyAnswerAreAnExchange) {
    const LoopbackServer server(Echo);
    EXPECT_EQ(Ask(server.Url("/"), ""), kTransportOk);
    EXPECT_EQ(m_answer, "");
    EXPECT_THAT(server.Requests()[0], HasSubstr("\r\nContent-Length: 0\r\n"));
    EXPECT_EQ(CodeOf("HTTP/1.1 204 No Content\r\n\r\n"), kTransportOk);
}

TEST_F(ServiceExchangeTest, AnAddressWithoutAPathIsAskedAtTheRoot) {
    const LoopbackServer server(Echo);
    EXPECT_EQ(Ask(server.Url("")), kTransportOk);
    EXPECT_THAT(server.Requests()[0], StartsWith("POST / HTTP/1.1\r\n"));
}

TEST_F(ServiceExchangeTest, AnAnswerInChunksIsPutTogether) {
    EXPECT_EQ(CodeOf("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "3\r\n<a>\r\n4\r\n</a>\r\n0\r\n\r\n"),
              kTransportOk);
    EXPECT_EQ(m_answer, "<a></a>");
}

TEST_F(ServiceExchangeTest, OtherSchemesAndFormsAreRefusedBeforeAnything) {
    for (const char* const address :
         {"ftp://127.0.0.1/", "file:///etc/passwd", "gopher://127.0.0.1/", "127.0.0.1/QelmServlet",
          "http://", "http://:80/", "http://127.0.0.1:0/", "http://127.0.0.1:65536/"}) {
        EXPECT_EQ(Ask(address), kTransportBadAddress) << address;
        EXPECT_EQ(m_answer, "") << address;
    }
    EXPECT_EQ(Ask("http://127.0.0.1 .example/"), kTransportBadAddress);
    EXPECT_EQ(Ask(""), kTransportNoServer);
}

TEST_F(ServiceExchangeTest, AnAddressWhereNobodyListensIsToldAtOnce) {
    EXPECT_EQ(Ask(LoopbackServer::DeadUrl("/QelmServlet")), kTransportNoConnection);
}

TEST_F(ServiceExchangeTest, ANameThatCannotBeIsUnknown) {
    EXPECT_EQ(Ask("http://" + std::string(64, 'x') + ".invalid/"), kTransportNoHost);
}

TEST_F(ServiceExchangeTest, AServerThatHangsIsGivenUpInTime) {
    m_settings.timeoutMs = 100;
    for (const char* const beginning :
         {"", "HTTP/1.1 200 OK\r\n", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n<half",
          "HTTP/1.1 200 OK\r\n\r\n<whole/>"}) {
        LoopbackServer server([&](const Request&) { return beginning; });
        server.EndConnections(LoopbackServer::Ending::ByPeer);
        EXPECT_EQ(Ask(server.Url("/")), kTransportTimeout) << beginning;
        EXPECT_EQ(m_answer, "") << beginning;
    }
}

TEST_F(ServiceExchangeTest, AServerThatHangsBeforeTlsIsNoConnectionInTime) {
    LoopbackServer server([](const Request&) { return std::string(); });
    server.EndConnections(LoopbackServer::Ending::ByPeer);
    std::string address = server.Url("/");
    address.replace(0, 4, "https");
    m_settings.connectTimeoutMs = 100;
    EXPECT_EQ(Ask(address), kTransportTimeout);
}

TEST_F(ServiceExchangeTest, AResetIsABrokenConnection) {
    for (const char* const beginning :
         {"", "HTTP/1.1 200 OK\r\nContent-Le", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n<ha"}) {
        LoopbackServer server([&](const Request&) { return beginning; });
        server.EndConnections(LoopbackServer::Ending::ByReset);
        EXPECT_EQ(Ask(server.Url("/")), kTransportBroken) << beginning;
        EXPECT_EQ(m_answer, "") << beginning;
    }
}

TEST_F(ServiceExchangeTest, HalfAnAnswerIsABrokenConnection) {
    for (const char* const half :
         {"", "HTTP/1.1 200 OK", "HTTP/1.1 200 OK\r\nContent-Le",
          "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n",
          "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n",
          "HTTP/1.1 200 OK\r\n"
          "Content-Length: 9\r\n\r\n<half",
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
          "9\r\n<half",
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n<half\r\n"}) {
        EXPECT_EQ(CodeOf(half), kTransportBroken) << half;
    }
}

TEST_F(ServiceExchangeTest, WhatFollowsTheToldLengthIsNoPartOfTheAnswer) {
    EXPECT_EQ(CodeOf("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n<a/><b/>"), kTransportOk);
    EXPECT_EQ(m_answer, "<a/>");
}

TEST_F(ServiceExchangeTest, ALengthThatCannotBeIsABadAnswer) {
    EXPECT_EQ(CodeOf("HTTP/1.1 200 OK\r\nContent-Length: none\r\n\r\n<a/>"), kTransportBadAnswer);
    EXPECT_EQ(CodeOf("HTTP/1.1 200 OK\r\nContent-Length: -4\r\n\r\n<a/>"), kTransportBadAnswer);
}

TEST_F(ServiceExchangeTest, AHundredMebibytesAreRefusedByTheirLength) {
    EXPECT_EQ(
        CodeOf("HTTP/1.1 200 OK\r\nContent-Length: 104857600\r\n\r\n" + std::string(1'000, 'x')),
        kTransportAnswerTooLarge);
    EXPECT_EQ(CodeOf("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n<a/>"),
              kTransportAnswerTooLarge);
}

TEST_F(ServiceExchangeTest, AHundredMebibytesOfNoToldLengthAreBrokenOff) {
    m_settings.largestAnswer = 1 << 20;
    EXPECT_EQ(CodeOf("HTTP/1.1 200 OK\r\n\r\n" + std::string(100 << 20, 'x')),
              kTransportAnswerTooLarge);
}

TEST_F(ServiceExchangeTest, AnAnswerOfTheLargestSizeIsReadWhole) {
    m_settings.largestAnswer = 100'000;
    const std::string largest(100'000, 'x');
    EXPECT_EQ(CodeOf("HTTP/1.1 200 OK\r\n\r\n" + largest), kTransportOk);
    EXPECT_TRUE(m_answer == largest);
    EXPECT_EQ(CodeOf(LoopbackServer::Page("200 OK", largest)), kTransportOk);
    EXPECT_EQ(CodeOf("HTTP/1.1 200 OK\r\n\r\n" + largest + "x"), kTransportAnswerTooLarge);
    EXPECT_EQ(CodeOf(LoopbackServer::Page("200 OK", largest + "x")), kTransportAnswerTooLarge);
}

TEST_F(ServiceExchangeTest, AHeadWithoutAnEndIsBrokenOff) {
    std::string answer = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 100; ++i) answer += "X-Long: " + std::string(1'000, 'x') + "\r\n";
    EXPECT_EQ(CodeOf(answer + "\r\n<a/>"), kTransportBadAnswer);
}

TEST_F(ServiceExchangeTest, RubbishIsABadAnswer) {
    EXPECT_EQ(CodeOf("<html>no head at all</html>"), kTransportBadAnswer);
    EXPECT_EQ(CodeOf("SSH-2.0-server\r\n"), kTransportBadAnswer);
}

TEST_F(ServiceExchangeTest, ACompressedAnswerIsNeitherAskedForNorTaken) {
    const LoopbackServer server([](const Request&) {
        return LoopbackServer::Page("200 OK", "\x1F\x8B", "Content-Encoding: gzip\r\n");
    });
    EXPECT_EQ(Ask(server.Url("/")), kTransportBadAnswer);
    EXPECT_EQ(m_answer, "");
    EXPECT_THAT(server.Requests()[0], Not(HasSubstr("Accept-Encoding")));
}

TEST_F(ServiceExchangeTest, EachClassOfHttpErrorsHasItsCode) {
    EXPECT_EQ(CodeOfStatus("201 Created"), kTransportOk);
    EXPECT_EQ(CodeOfStatus("304 Not Modified"), kTransportRedirected);
    EXPECT_EQ(CodeOfStatus("400 Bad Request"), kTransportRefused);
    EXPECT_EQ(CodeOfStatus("401 Unauthorized"), kTransportNeedsLogin);
    EXPECT_EQ(CodeOfStatus("404 Not Found"), kTransportRefused);
    EXPECT_EQ(CodeOfStatus("407 Proxy Authentication Required"), kTransportNeedsLogin);
    EXPECT_EQ(CodeOfStatus("500 Internal Server Error"), kTransportServerError);
    EXPECT_EQ(CodeOfStatus("503 Service Unavailable"), kTransportServerError);
    EXPECT_EQ(CodeOfStatus("600 Beyond"), kTransportBadAnswer);
}

TEST_F(ServiceExchangeTest, ARedirectIsNotFollowed) {
    const LoopbackServer other(Echo);
    for (const char* const status : {"301 Moved Permanently", "302 Found", "303 See Other",
                                     "307 Temporary Redirect", "308 Permanent Redirect"}) {
        for (const std::string& location :
             {std::string("/"), other.Url("/"), std::string("file:///etc/passwd")}) {
            const LoopbackServer server([&](const Request&) {
                return LoopbackServer::Page(status, "", "Location: " + location + "\r\n");
            });
            EXPECT_EQ(Ask(server.Url("/")), kTransportRedirected) << status << location;
            EXPECT_EQ(server.Requests().size(), 1u) << status << location;
        }
    }
    EXPECT_TRUE(other.Requests().empty());
}

TEST_F(ServiceExchangeTest, ACookieIsNotKept) {
    const LoopbackServer server([](const Request&) {
        return LoopbackServer::Page("200 OK", "<a/>", "Set-Cookie: session=4711; Path=/\r\n");
    });
    EXPECT_EQ(Ask(server.Url("/")), kTransportOk);
    EXPECT_EQ(Ask(server.Url("/")), kTransportOk);
    for (const std::string& head : server.Requests()) EXPECT_THAT(head, Not(HasSubstr("4711")));
}

// "http://" + `login` + "@127.0.0.1:..."
std::string WithLogin(std::string url, const std::string& login) {
    return url.insert(url.find("://") + 3, login + "@");
}

TEST_F(ServiceExchangeTest, UserAndPasswordOfTheAddressGoOutAsBasicAuthorizationUnasked) {
    const LoopbackServer server(Echo);
    EXPECT_EQ(Ask(WithLogin(server.Url("/QelmServlet"), "user:p%40w")), kTransportOk);
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string head = server.Requests()[0];
    EXPECT_THAT(head, StartsWith("POST /QelmServlet HTTP/1.1\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nAuthorization: Basic " + Base64Encode("user:p@w") + "\r\n"));
    EXPECT_THAT(head, HasSubstr("\r\nHost: 127.0.0.1:"));
    EXPECT_THAT(head, Not(HasSubstr("p%40w")));
}

TEST_F(ServiceExchangeTest, AUserWithoutAPasswordGoesOutWithAnEmptyOne) {
    const LoopbackServer server(Echo);
    EXPECT_EQ(Ask(WithLogin(server.Url("/"), "user")), kTransportOk);
    EXPECT_THAT(server.Requests()[0],
                HasSubstr("\r\nAuthorization: Basic " + Base64Encode("user:") + "\r\n"));
}

TEST_F(ServiceExchangeTest, WithoutAUserInTheAddressThereIsNoAuthorization) {
    const LoopbackServer server(Echo);
    EXPECT_EQ(Ask(server.Url("/")), kTransportOk);
    EXPECT_THAT(server.Requests()[0], Not(HasSubstr("Authorization:")));
}

TEST_F(ServiceExchangeTest, ALoginThatIsRefusedIsNotTriedAgain) {
    const LoopbackServer server([](const Request&) {
        return LoopbackServer::Page("401 Unauthorized", "",
                                    "WWW-Authenticate: Basic realm=\"s\"\r\n");
    });
    EXPECT_EQ(Ask(WithLogin(server.Url("/"), "user:wrong")), kTransportNeedsLogin);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(ServiceExchangeTest, AProxySeesTheLoginInTheHeaderFieldAndNotInTheAddress) {
    const LoopbackServer proxy([](const Request& request) {
        return LoopbackServer::Page("200 OK", "asked for " + request.path);
    });
    m_settings.proxy = proxy.Url("");
    EXPECT_EQ(Ask("http://user:secret@service.invalid/QelmServlet"), kTransportOk);
    EXPECT_EQ(m_answer, "asked for http://service.invalid/QelmServlet");
    EXPECT_THAT(proxy.Requests()[0],
                HasSubstr("\r\nAuthorization: Basic " + Base64Encode("user:secret") + "\r\n"));
    EXPECT_THAT(proxy.Requests()[0], Not(HasSubstr("Proxy-Authorization:")));
}

TEST_F(ServiceExchangeTest, AServersCertificateThatNobodyTrustsIsRefused) {
    const LoopbackServer server(Echo, Scheme::Https);
    EXPECT_EQ(Ask(server.Url("/")), kTransportUntrusted);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ServiceExchangeTest, AServersCertificateOfTheCaFileIsAccepted) {
    const LoopbackServer server(Echo, Scheme::Https);
    m_settings.caFile = Written("server.pem", server.Certificate());
    EXPECT_EQ(Ask(server.Url("/"), "<s/>"), kTransportOk);
    EXPECT_EQ(m_answer, "<s/>");
}

TEST_F(ServiceExchangeTest, AServersCertificateForAnotherHostIsRefused) {
    const LoopbackServer server(Echo, Scheme::Https);
    m_settings.caFile = Written("server.pem", server.Certificate());
    std::string address = server.Url("/");
    address.replace(address.find("127.0.0.1"), 9, "localhost");
    EXPECT_EQ(Ask(address), kTransportUntrusted);
}

TEST_F(ServiceExchangeTest, ACaFileThatIsNotThereIsABadSetting) {
    const LoopbackServer server(Echo, Scheme::Https);
    m_settings.caFile = m_prefix.Below("none.pem");
    EXPECT_EQ(Ask(server.Url("/")), kTransportBadSetting);
}

TEST_F(ServiceExchangeTest, APlainServerSpeaksNoTls) {
    const LoopbackServer server(
        [](const Request&) { return std::string("HTTP/1.1 400 Bad Request\r\n\r\n"); });
    std::string address = server.Url("/");
    address.replace(0, 4, "https");
    EXPECT_EQ(Ask(address), kTransportTls);
}

TEST_F(ServiceExchangeTest, TheProxyOfTheSettingsComesBetween) {
    const LoopbackServer proxy([](const Request& request) {
        return LoopbackServer::Page("200 OK", "asked for " + request.path);
    });
    m_settings.proxy = proxy.Url("");
    EXPECT_EQ(Ask("http://service.invalid/QelmServlet"), kTransportOk);
    EXPECT_EQ(m_answer, "asked for http://service.invalid/QelmServlet");
}

TEST_F(ServiceExchangeTest, AProxyThatCanBeNoneIsToldAsOneThatIsNotReached) {
    m_settings.proxy = "htp://127.0.0.1:3128";
    EXPECT_EQ(Ask("http://127.0.0.1/"), kTransportNoConnection);
    m_settings.proxy = "http://:3128";
    EXPECT_EQ(Ask("http://127.0.0.1/"), kTransportNoHost);
}

TEST_F(ServiceExchangeTest, AProxyThatNobodyKnowsIsToldLikeAHost) {
    m_settings.proxy = "http://" + std::string(64, 'x') + ".invalid:3128";
    EXPECT_EQ(Ask("http://127.0.0.1/"), kTransportNoHost);
}

}  // namespace
