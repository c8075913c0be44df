// `tesmark config` and `doctor` about time stamps.

#include <gmock/gmock.h>

#include <filesystem>

#include "CliFixture.h"
#include "components/timestamp/TimeStampSettings.h"
#include "foundation/Registry.h"
#include "platform/Module.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class TimeStampConfigTest : public CliTest {
protected:
    void Set(const std::string& name, const std::string& value) const {
        const auto outcome = Tesmark({"config", "set", name, value});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.error;
    }
    // From here on the engine is in use, with `url` as its setting.
    void Use(const std::string& url) const {
        Set("TimeStampEngine", CLI_TIME_STAMP_ENGINE);
        Set("bSignWithTimeStamp", "1");
        Set("TimeStampUrl", url);
    }
    // What doctor finds about time stamps, with "WRONG: " in front of a problem.
    std::string Finding() const {
        const Json::Value findings = Json({"doctor"})["findings"];
        for (const Json::Value& finding : findings) {
            if (finding["subject"] != "time stamps") continue;
            return (finding["ok"].asBool() ? "" : "WRONG: ") + finding["text"].asString();
        }
        return "none";
    }
};

TEST_F(TimeStampConfigTest, WhatIsSetIsWhatTheEngineReads) {
    Set("TimeStampUrl", "http://a/;" + std::string(300, 'b'));
    Set("TimeStampUser", "stamper");
    Set("TimeStampPassword", "secret");
    Set("TimeStampProxy", "http://proxy:3128");
    Set("TimeStampCaFile", InPrefix("ca.pem"));
    Set("TimeStampConnectTimeout", "3");
    Set("TimeStampTimeout", "7");
    const TimeStampSettings settings = ReadTimeStampSettings();
    EXPECT_THAT(settings.urls, testing::ElementsAre("http://a/", std::string(300, 'b')));
    EXPECT_EQ(settings.user, "stamper");
    EXPECT_EQ(settings.password, "secret");
    EXPECT_EQ(settings.proxy, "http://proxy:3128");
    EXPECT_EQ(settings.caFile, InPrefix("ca.pem"));
    EXPECT_EQ(settings.connectTimeoutMs, 3'000);
    EXPECT_EQ(settings.timeoutMs, 7'000);
}

TEST_F(TimeStampConfigTest, ThePasswordIsShownNowhere) {
    for (const std::vector<std::string>& line :
         std::vector<std::vector<std::string>>{{"config", "set", "TimeStampPassword", "Xq7-4711"},
                                               {"config", "get", "TimeStampPassword"},
                                               {"config", "get"},
                                               {"config", "get", "--json"},
                                               {"doctor"},
                                               {"doctor", "--json"}}) {
        const auto outcome = Tesmark(line);
        EXPECT_THAT(outcome.out, HasSubstr("(not shown)"));
        EXPECT_THAT(outcome.out + outcome.error, Not(HasSubstr("Xq7-4711")));
    }
    EXPECT_EQ(Tesmark({"config", "get", "TimeStampPassword"}).out, "(not shown)\n");
}

TEST_F(TimeStampConfigTest, AMachineWithoutAnEngineLacksOneOnlyIfSignaturesAreToBeStamped) {
    EXPECT_EQ(Finding(), "no engine is registered, and none is in use");
    Set("bSignWithTimeStamp", "1");
    EXPECT_THAT(Finding(), HasSubstr("WRONG: Signatures are to carry a time stamp"));
}

TEST_F(TimeStampConfigTest, ARegisteredEngineIsTriedAndNeedsAnAuthority) {
    Set("TimeStampEngine", CLI_TIME_STAMP_ENGINE);
    EXPECT_EQ(Finding(), std::string(CLI_TIME_STAMP_ENGINE) + " (not in use)");
    Set("bSignWithTimeStamp", "1");
    EXPECT_EQ(Finding(), "WRONG: The engine is told no time-stamp authority.");
    Set("TimeStampUrl", "http://127.0.0.1/");
    EXPECT_EQ(Finding(), CLI_TIME_STAMP_ENGINE);
}

TEST_F(TimeStampConfigTest, AnAddressOfBlanksAndSemicolonsIsNoAuthority) {
    for (const char* const url : {";", "  ", " ; ;"}) {
        Use(url);
        EXPECT_EQ(Finding(), "WRONG: The engine is told no time-stamp authority.") << url;
    }
}

TEST_F(TimeStampConfigTest, AnAddressAtWhichNobodyCanBeAskedIsNamed) {
    for (const auto& [url, fault] : std::vector<std::pair<std::string, std::string>>{
             {"rubbish", "rubbish: it begins neither with http:// nor with https://."},
             {"http://127.0.0.1/;htp://x", "htp://x: it begins neither with http:// nor with"},
             {"http://a:99999/", "http://a:99999/: its port is none from 1 to 65535."},
             {"https:///tsa", "https:///tsa: it names no host."}}) {
        Use(url);
        EXPECT_THAT(Finding(), HasSubstr("WRONG: No authority can be asked at " + fault));
    }
}

TEST_F(TimeStampConfigTest, ACaFileThatIsNotThereOrHoldsNoCertificateIsNamed) {
    Use("https://127.0.0.1/");
    const std::string file = InPrefix("ca.pem");
    Set("TimeStampCaFile", file);
    EXPECT_EQ(Finding(), "WRONG: TimeStampCaFile can't be read: " + file + ".");
    const std::string folder = InPrefix("ca");
    Set("TimeStampCaFile", folder);
    std::filesystem::create_directory(folder);
    EXPECT_THAT(Finding(), HasSubstr("WRONG: TimeStampCaFile can't be read"));
    Set("TimeStampCaFile", file);
    WriteFile(file, "a text\n");
    EXPECT_EQ(Finding(), "WRONG: TimeStampCaFile holds no certificate in PEM: " + file + ".");
    MakeKey("rsa", "rsa2048");
    Set("TimeStampCaFile", InTrust("velmora-development-rsa.pem"));
    EXPECT_EQ(Finding(), CLI_TIME_STAMP_ENGINE);
}

TEST_F(TimeStampConfigTest, ATimeOutAboveTheLargestIsRefusedAndNamedWhereItStandsInTheStore) {
    Use("http://127.0.0.1/");
    for (const char* const name : {"TimeStampTimeout", "TimeStampConnectTimeout"}) {
        Set(name, "0");
        Set(name, "600");
        const auto outcome = Tesmark({"config", "set", name, "601"});
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_THAT(outcome.error, HasSubstr("is a number from 0 to 600: \"601\" is none."));
    }
    EXPECT_EQ(Finding(), CLI_TIME_STAMP_ENGINE);
    const CRegistry key(platform::CreateRegistryKey(
        platform::RegistryRootKey(platform::RegistryRoot::LocalMachine), kTimeStampSettingsKey));
    ASSERT_TRUE(platform::SetRegistryNumber(key.key, "Timeout", 86'400));
    EXPECT_EQ(Finding(), "WRONG: TimeStampTimeout is 86400 seconds; the engine takes 600 at most.");
}

TEST_F(TimeStampConfigTest, ATimeOutThatIsNoNumberOrThatAnotherForestallsIsNamed) {
    Use("http://127.0.0.1/");
    Set("TimeStampConnectTimeout", "31");
    EXPECT_EQ(Finding(),
              "WRONG: TimeStampConnectTimeout is 31 seconds; the whole exchange ends after 30.");
    const CRegistry key(platform::CreateRegistryKey(
        platform::RegistryRootKey(platform::RegistryRoot::LocalMachine), kTimeStampSettingsKey));
    ASSERT_TRUE(platform::SetRegistryString(key.key, "ConnectTimeout", "soon"));
    EXPECT_EQ(Finding(),
              "WRONG: TimeStampConnectTimeout is no number; the engine takes 10 seconds.");
}

TEST_F(TimeStampConfigTest, WhatIsWrongWithAnEngineThatIsNotInUseIsNoProblem) {
    Use("rubbish");
    Set("bSignWithTimeStamp", "0");
    EXPECT_EQ(Finding(), std::string(CLI_TIME_STAMP_ENGINE) + " (not in use)");
}

TEST_F(TimeStampConfigTest, APasswordInAnAddressIsShownNowhereAndKept) {
    const std::string url = "http://user:Xq7-4711@127.0.0.1:99999/tsa";
    Use(url);
    Set("TimeStampProxy", "user:Xq7-4711@proxy:3128");
    Set("sWSURL", url);
    for (const std::vector<std::string>& line :
         std::vector<std::vector<std::string>>{{"config", "set", "TimeStampUrl", url},
                                               {"config", "set", "TimeStampUrl", url, "--json"},
                                               {"config", "get", "TimeStampUrl"},
                                               {"config", "get", "sWSURL"},
                                               {"config", "get", "TimeStampProxy"},
                                               {"config", "get"},
                                               {"config", "get", "--json"},
                                               {"doctor"},
                                               {"doctor", "--json"}}) {
        const auto outcome = Tesmark(line);
        EXPECT_THAT(outcome.out, HasSubstr("user:***@"));
        EXPECT_THAT(outcome.out + outcome.error, Not(HasSubstr("Xq7-4711")));
    }
    EXPECT_THAT(Finding(), HasSubstr("http://user:***@127.0.0.1:99999/tsa"));
    EXPECT_THAT(ReadTimeStampSettings().urls, testing::ElementsAre(url));
}

TEST_F(TimeStampConfigTest, AnEngineThatCannotBeLoadedIsNamed) {
    const std::string file = InPrefix(platform::ModuleFileName("VelmoraTSEngine"));
    WriteFile(file, "no library");
    Set("TimeStampEngine", file);
    EXPECT_EQ(Finding(), "WRONG: The engine can't be loaded: " + file + ".");
}

TEST_F(TimeStampConfigTest, AnEngineIsTakenAwayAgain) {
    Set("TimeStampEngine", CLI_TIME_STAMP_ENGINE);
    ASSERT_EQ(Tesmark({"config", "unset", "TimeStampEngine"}).exitCode, 0);
    EXPECT_EQ(Finding(), "no engine is registered, and none is in use");
}

}  // namespace
