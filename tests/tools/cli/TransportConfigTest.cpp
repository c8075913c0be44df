// `tesmark config` about the way to the online seal service.

#include <gmock/gmock.h>

#include "CliFixture.h"
#include "components/http/SealServiceSettings.h"
#include "support/LoopbackServer.h"
#include "support/NoProxy.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class TransportConfigTest : public CliTest {
protected:
    void Set(const std::string& name, const std::string& value) const {
        const auto outcome = Tesmark({"config", "set", name, value});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    }
    ProgramOutcome Tested(const std::string& url) const {
        return Tesmark({"config", "online", url, "--test"});
    }

    NoProxy m_noProxy;
};

TEST_F(TransportConfigTest, WhatIsSetIsWhatTheTransportReads) {
    Set("ServiceProxy", "http://proxy:3128");
    Set("ServiceCaFile", InPrefix("ca.pem"));
    Set("ServiceConnectTimeout", "3");
    Set("ServiceTimeout", "7");
    Set("ServiceLargestAnswer", "2");
    const SealServiceSettings settings = ReadSealServiceSettings();
    EXPECT_EQ(settings.proxy, "http://proxy:3128");
    EXPECT_EQ(settings.caFile, InPrefix("ca.pem"));
    EXPECT_EQ(settings.connectTimeoutMs, 3'000);
    EXPECT_EQ(settings.timeoutMs, 7'000);
    EXPECT_EQ(settings.largestAnswer, 2'097'152u);
}

TEST_F(TransportConfigTest, TheProxysPasswordIsNotShown) {
    Set("ServiceProxy", "http://user:Xq7-4711@proxy:3128");
    const auto outcome = Tesmark({"config", "get", "ServiceProxy"});
    EXPECT_THAT(outcome.out, HasSubstr("http://user:***@proxy:3128"));
    EXPECT_THAT(outcome.out + outcome.error, Not(HasSubstr("Xq7-4711")));
}

TEST_F(TransportConfigTest, AProxyThatIsNoneIsToldLikeAHostThatIsNotThere) {
    Set("ServiceProxy", "http://" + std::string(64, 'x') + ".invalid:3128");
    const auto outcome = Tested("http://127.0.0.1/QelmServlet");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, HasSubstr("the server's or the proxy's name isn't known"));
}

TEST_F(TransportConfigTest, ACaFileThatIsNotThereIsToldWithoutAWordOfTheProxy) {
    Set("ServiceCaFile", InPrefix("none.pem"));
    const LoopbackServer server([](const std::string&) { return std::string(); },
                                LoopbackServer::Scheme::Https);
    const auto outcome = Tested(server.Url("/QelmServlet"));
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_THAT(outcome.error, HasSubstr("ServiceCaFile can't be read"));
    EXPECT_THAT(outcome.error, Not(HasSubstr("ServiceProxy")));
}

TEST_F(TransportConfigTest, NumbersAboveTheLargestAreRefused) {
    EXPECT_EQ(Tesmark({"config", "set", "ServiceTimeout", "601"}).exitCode, 2);
    EXPECT_EQ(Tesmark({"config", "set", "ServiceConnectTimeout", "601"}).exitCode, 2);
    EXPECT_EQ(Tesmark({"config", "set", "ServiceLargestAnswer", "1025"}).exitCode, 2);
}

}  // namespace
