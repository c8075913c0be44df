// `tesmark doctor` about where seals come from.

#include <gmock/gmock.h>

#include "SourceFixture.h"

namespace {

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

}  // namespace
