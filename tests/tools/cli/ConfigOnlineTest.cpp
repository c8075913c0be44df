// `tesmark config online`: the address on the command line, and asking who answers there.

#include <gmock/gmock.h>

#include "SourceFixture.h"
#include "foundation/Text.h"
#include "support/LoopbackServer.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class ConfigOnlineTest : public SourceFixture {
protected:
    ProgramOutcome Online(std::vector<std::string> more) const {
        more.insert(more.begin(), {"config", "online"});
        return Tesmark(more);
    }
    Json::Value Address() const { return Json({"config", "get", "sWSURL"})["value"]; }

    // What comes of a test of a server that answers with `page`.
    ProgramOutcome Tested(const std::string& page) const {
        LoopbackServer server([page](const std::string&) { return page; });
        return Online({server.Url("/QelmServlet"), "--test"});
    }
    static std::string Answer(const std::string& body) {
        return LoopbackServer::Page("200 OK", body);
    }

    NoProxy m_noProxy;
    OnlineSeals m_service{platform::Utf8FromPath(InPrefix("seals.db"))};
};

TEST_F(ConfigOnlineTest, AnAddressIsStoredAndNothingElse) {
    const auto outcome = Online({"https://seals.example:8443/a/b/QelmServlet"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.error;
    EXPECT_EQ(Address(), "https://seals.example:8443/a/b/QelmServlet");
    EXPECT_TRUE(Json({"config", "get", "bSealPosition"})["value"].isNull());
    EXPECT_THAT(outcome.out, HasSubstr("not in use; to use it: tesmark config set bSealPosition"));
    Set("bSealPosition", "1");
    const Json::Value told = Json({"config", "online", "http://seals.example/QelmServlet"});
    EXPECT_EQ(told["address"], "http://seals.example/QelmServlet");
    EXPECT_TRUE(told["inUse"].asBool());
}

TEST_F(ConfigOnlineTest, AnAddressOfAnotherFormIsRefusedAndNotStored) {
    for (const auto& [url, fault] : std::vector<std::pair<std::string, std::string>>{
             {"seals.example/QelmServlet", "neither with http:// nor with https://"},
             {"ftp://seals.example/QelmServlet", "neither with http:// nor with https://"},
             {"http:///QelmServlet", "it names no host"},
             {"http://a:99999/QelmServlet", "its port is none from 1 to 65535"},
             {"http://seals.example", "it doesn't end with /QelmServlet"},
             {"http://seals.example/QelmServlet/", "it doesn't end with /QelmServlet"},
             {"http://seals.example/QelmServlet?a=/QelmServlet", "it has a blank, \"?\""},
             {"http://a b/QelmServlet", "it has a blank"}}) {
        const auto outcome = Online({url});
        EXPECT_EQ(outcome.exitCode, 2) << url;
        EXPECT_THAT(outcome.error, HasSubstr(fault)) << url;
    }
    EXPECT_EQ(Online({"http://" + std::string(200, 'a') + "/QelmServlet"}).exitCode, 2);
    EXPECT_TRUE(Address().isNull());
}

TEST_F(ConfigOnlineTest, AServiceThatAnswersIsStored) {
    const Json::Value told = Json({"config", "online", m_service.Address(), "--test"});
    EXPECT_EQ(told["status"], "200");
    EXPECT_EQ(Address(), m_service.Address());
    const auto again = Online({"--test"});
    EXPECT_EQ(again.exitCode, 0) << again.error;
    EXPECT_THAT(again.out, HasSubstr("the online seal service answers: status 200"));
}

TEST_F(ConfigOnlineTest, WhereNobodyAnswersNothingIsStored) {
    const std::string dead = LoopbackServer::DeadUrl("/QelmServlet");
    const auto outcome = Online({dead, "--test"});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, HasSubstr("can't be asked at " + dead));
    EXPECT_THAT(outcome.error, HasSubstr("nobody listens there"));
    EXPECT_TRUE(Address().isNull());
    EXPECT_EQ(Online({dead}).exitCode, 0) << "untested it is stored";
    EXPECT_EQ(Online({"--test"}).exitCode, 1);
}

TEST_F(ConfigOnlineTest, WithoutAnAddressThereIsNothingToTest) {
    const auto outcome = Online({"--test"});
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_THAT(outcome.error, HasSubstr("is not set"));
}

TEST_F(ConfigOnlineTest, AnAddressOfAnotherFormThatIsSetIsNotAsked) {
    LoopbackServer server(
        [](const std::string&) { return Answer("<ROOT><STATUSCODE>200</STATUSCODE></ROOT>"); });
    Set("sWSURL", server.Url("/other"));
    const auto outcome = Online({"--test"});
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_THAT(outcome.error, HasSubstr("it doesn't end with /QelmServlet"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ConfigOnlineTest, AnAnswerThatIsNoServicesIsTold) {
    for (const char* const body : {"", "<html><STATUSCODE>200</STATUSCODE></html>", "200",
                                   "<ROOT></ROOT>", "<ROOT><MESSAGE>200</MESSAGE></ROOT>"}) {
        const auto outcome = Tested(Answer(body));
        EXPECT_EQ(outcome.exitCode, 1) << body;
        EXPECT_THAT(outcome.error, HasSubstr("is no online seal service")) << body;
        EXPECT_THAT(outcome.error, HasSubstr("look at the address's host, port and path")) << body;
    }
    EXPECT_TRUE(Address().isNull());
}

TEST_F(ConfigOnlineTest, AServersOwnRefusalIsNotToldAsNobodysAnswer) {
    const auto outcome = Tested(LoopbackServer::Page("404 Not Found", ""));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, HasSubstr("the server refuses, or knows no such address"));
    EXPECT_THAT(outcome.error, Not(HasSubstr("Nobody")));
    EXPECT_THAT(outcome.error, HasSubstr("look at the address's host and path"));
}

TEST_F(ConfigOnlineTest, ARefusalIsToldWithItsStatusAndMessage) {
    const std::string message = reinterpret_cast<const char*>(u8"暂停服务");
    const auto outcome = Tested(
        Answer("<ROOT><STATUSCODE>503</STATUSCODE><MESSAGE>" + message + "</MESSAGE></ROOT>"));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, HasSubstr("refuses: status 503, " + message + "."));
}

TEST_F(ConfigOnlineTest, WhatAServiceAnswersCannotSteerTheTerminal) {
    const auto outcome = Tested(Answer("<ROOT><STATUSCODE>5\033[2J</STATUSCODE></ROOT>"));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, Not(HasSubstr("\033")));
}

TEST_F(ConfigOnlineTest, AnAnswerOfMoreThanTheTransportTakesIsRefused) {
    Set("ServiceLargestAnswer", "1");
    const auto outcome = Tested(Answer(std::string(1'048'577, ' ')));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_THAT(outcome.error, HasSubstr("larger than ServiceLargestAnswer"));
}

TEST_F(ConfigOnlineTest, APasswordInTheAddressIsNotShown) {
    const auto outcome = Online({"http://user:Xq7-4711@seals.example/QelmServlet"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.out, HasSubstr("http://user:***@seals.example/QelmServlet"));
    EXPECT_THAT(outcome.out + outcome.error, Not(HasSubstr("Xq7-4711")));
}

TEST_F(ConfigOnlineTest, APasswordInTheAddressIsUsedAndStandsNeitherInTheOutputNorInTheLog) {
    const auto withLogin = [](std::string url) { return url.insert(7, "user:Xq7-4711@"); };
    const std::string sent = Base64Encode("user:Xq7-4711");
    std::string told;
    const auto keep = [&told](const ProgramOutcome& outcome) {
        told += outcome.out + outcome.error;
    };
    {
        const LoopbackServer server(
            [](const std::string&) { return Answer("<ROOT><STATUSCODE>200</STATUSCODE></ROOT>"); });
        keep(Online({withLogin(server.Url("/QelmServlet")), "--test"}));
        ASSERT_EQ(server.Requests().size(), 1u);
        EXPECT_THAT(server.Requests()[0], HasSubstr("\r\nAuthorization: Basic " + sent + "\r\n"));
    }
    {
        const LoopbackServer server(
            [](const std::string&) { return LoopbackServer::Page("401 Unauthorized", ""); });
        keep(Online({withLogin(server.Url("/QelmServlet")), "--test"}));
    }
    keep(Online({withLogin(LoopbackServer::DeadUrl("/QelmServlet")), "--test"}));
    MakeKey("rsa", "rsa2048");
    Set("bSealPosition", "1");
    for (const std::string& url :
         {withLogin(LoopbackServer::DeadUrl("/QelmServlet")), withLogin(m_service.Address())}) {
        Set("sWSURL", url);
        keep(Stamp({"--pin", "123456", "--cert", "rsa"}));
    }
    const std::string log = FileContent(m_prefix.LogFolder() + "Fenmoor.log");
    EXPECT_NE(log, "");
    EXPECT_THAT(told, HasSubstr("user:***@127.0.0.1"));
    for (const std::string& text : {told, log}) {
        EXPECT_THAT(text, Not(HasSubstr("Xq7-4711")));
        EXPECT_THAT(text, Not(HasSubstr(sent)));
    }
}

TEST_F(ConfigOnlineTest, ItsHelpHasExamplesAndNamesTheSetting) {
    const auto outcome = Online({"--help"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_THAT(outcome.out, HasSubstr("Examples:\n  tesmark config online\n"));
    EXPECT_THAT(outcome.out, HasSubstr("bSealPosition"));
}

}  // namespace
