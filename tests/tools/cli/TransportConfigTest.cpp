// `tesmark config` about the way to the online seal service.

#include <gmock/gmock.h>

#include "CliFixture.h"
#include "components/transport/TransportSettings.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class TransportConfigTest : public CliTest {
protected:
    void Set(const std::string& name, const std::string& value) const {
        const auto outcome = Tesmark({"config", "set", name, value});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    }
};

TEST_F(TransportConfigTest, WhatIsSetIsWhatTheTransportReads) {
    Set("ServiceProxy", "http://proxy:3128");
    Set("ServiceCaFile", InPrefix("ca.pem"));
    Set("ServiceConnectTimeout", "3");
    Set("ServiceTimeout", "7");
    Set("ServiceLargestAnswer", "2");
    const TransportSettings settings = ReadTransportSettings();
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

TEST_F(TransportConfigTest, NumbersAboveTheLargestAreRefused) {
    EXPECT_EQ(Tesmark({"config", "set", "ServiceTimeout", "601"}).exitCode, 2);
    EXPECT_EQ(Tesmark({"config", "set", "ServiceConnectTimeout", "601"}).exitCode, 2);
    EXPECT_EQ(Tesmark({"config", "set", "ServiceLargestAnswer", "1025"}).exitCode, 2);
}

}  // namespace
