#include <array>
#include <filesystem>
#include <thread>

#include "components/certservice/DurableFile.h"
#include "components/certservice/FileRights.h"
#include "components/certservice/ServiceSettings.h"
#include "components/certservice/ServiceTest.h"
#include "support/Program.h"

namespace {

class KeysTest : public ServiceTest {
protected:
    Answer UserList(void* context) {
        return TwoSteps(
            [&](unsigned char* out, int* outLen) { return SOF_GetUserList(context, out, outLen); });
    }
    Answer Files(void* context, const std::string& certId) {
        return TwoSteps([&](unsigned char* out, int* outLen) {
            return EnumFilesInDevice(context, certId.c_str(), out, outLen);
        });
    }
    Answer File(void* context, const std::string& certId, const std::string& name) {
        return TwoSteps([&](unsigned char* out, int* outLen) {
            return SOF_ReadFile(context, certId.c_str(), name.c_str(), out, outLen);
        });
    }
    Answer LastLogin(void* context) {
        return TwoSteps([&](unsigned char* out, int* outLen) {
            return SOF_GetLastLoginCertID(context, "", out, outLen);
        });
    }
    int Count(void* context) {
        int count = -1;
        EXPECT_EQ(GetDeviceCountEx(context, 1, &count), 0);
        return count;
    }
    int Login(void* context, const std::string& certId, const std::string& pin) {
        return SOF_Login(context, certId.c_str(), pin.c_str());
    }
};

TEST_F(KeysTest, WithoutAKeyFolderThereIsNoDevice) {
    std::filesystem::remove_all(Path("keys"));
    void* context = Open();
    EXPECT_EQ(Count(context), 0);
    EXPECT_EQ(UserList(context), (Answer{0, ""}));
}

TEST_F(KeysTest, AnEmptyKeyFolderIsADeviceWithoutCertificates) {
    void* context = Open();
    EXPECT_EQ(Count(context), 1);
    EXPECT_EQ(UserList(context), (Answer{0, ""}));
}

TEST_F(KeysTest, TheUserListNamesEveryKeyInOrderWithItsCommonNameInGbk) {
    const std::string second = MakeKey(KeyKind::kSm2, "b", {.commonName = "李四"});
    const std::string first = MakeKey(KeyKind::kSm2, "a", {.commonName = "张三"});
    EXPECT_EQ(UserList(Open()), (Answer{0, "张三||" + first + "&&&李四||" + second + "&&&"}));
}

TEST_F(KeysTest, ALabelNeverHoldsASeparator) {
    const std::string certId = MakeKey(KeyKind::kSm2, "a", {.commonName = "A|||B&&&&&&C||&"});
    EXPECT_EQ(UserList(Open()), (Answer{0, "A|BC||" + certId + "&&&"}));
}

TEST_F(KeysTest, ALabelHoldsNoSeparatorThatAppearsWhenAnotherIsTakenOut) {
    const std::string certId = MakeKey(KeyKind::kSm2, "a", {.commonName = "A|&&&|DevKeys/b&|||&&"});
    EXPECT_EQ(UserList(Open()), (Answer{0, "ADevKeys/b||" + certId + "&&&"}));
}

TEST_F(KeysTest, ACertIdIsAsciiAndShorterThan64Bytes) {
    const KeyHandle none;
    const std::string certId = MakeKey(KeyKind::kSm2, "", {.serial = std::string(40, 'A')});
    EXPECT_EQ(certId, "DevKeys/" + std::string(40, 'A'));
    EXPECT_LT(certId.size(), 64u);
}

TEST_F(KeysTest, TheKindOfEveryKeyIsHard) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    void* context = Open();
    unsigned char kind[32] = {};
    int length = sizeof kind;
    ASSERT_EQ(GetDeviceInfo(context, certId.c_str(), 7, kind, &length), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(kind), "HARD");
    EXPECT_EQ(length, 4);
    EXPECT_EQ(GetDeviceInfo(context, certId.c_str(), 8, kind, &length), kServiceNoSuchField);
    EXPECT_EQ(GetDeviceInfo(context, "DevKeys/x", 7, kind, &length), kServiceNoSuchCertificate);
}

TEST_F(KeysTest, AFileThatIsTooLargeIsntTakenIntoMemory) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    ASSERT_EQ(m_keys.WriteFile(certId, "ESEAL", "ES"), 0);
    MakeSparseFile(KeyPath(certId) + "/files/ESEAL", kLargestFile + 1);
    EXPECT_EQ(File(Open(), certId, "ESEAL"), (Answer{kServiceFileUnreadable, ""}));
}

TEST_F(KeysTest, FilesAreListedInTheOrderOfTheirNamesAndRead) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    const std::string seal("ES\0seal", 7);
    ASSERT_EQ(m_keys.WriteFile(certId, "SEAL01", "second"), 0);
    ASSERT_EQ(m_keys.WriteFile(certId, "ESEAL", seal), 0);
    void* context = Open();
    EXPECT_EQ(Files(context, certId), (Answer{0, "ESEAL&&&SEAL01&&&"}));
    EXPECT_EQ(File(context, certId, "ESEAL"), (Answer{0, seal}));
    ASSERT_EQ(m_keys.WriteFile(certId, "ESEAL", ""), 0);
    EXPECT_EQ(File(context, certId, "ESEAL"), (Answer{0, ""}));
}

TEST_F(KeysTest, AKeyWithoutFilesHasAnEmptyList) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    EXPECT_EQ(Files(Open(), certId), (Answer{0, ""}));
}

TEST_F(KeysTest, AFileThatIsntThereAndOneOutsideTheKeyAreNoFiles) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    WriteFile(Path("outside"), "secret");
    void* context = Open();
    EXPECT_EQ(File(context, certId, "GBESEAL").code, kServiceNoSuchFile);
    EXPECT_EQ(File(context, certId, "../../../outside").code, kServiceNoSuchFile);
    EXPECT_EQ(File(context, certId, "../key.pem").code, kServiceNoSuchFile);
    EXPECT_EQ(File(context, certId, "").code, kServiceNoSuchFile);
    EXPECT_EQ(File(context, "DevKeys/other", "ESEAL").code, kServiceNoSuchCertificate);
}

TEST_F(KeysTest, AFileRemovedBetweenSizeAndFetchIsStillDelivered) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    ASSERT_EQ(m_keys.WriteFile(certId, "ESEAL", "content"), 0);
    void* context = Open();
    int length = 0;
    ASSERT_EQ(SOF_ReadFile(context, certId.c_str(), "ESEAL", nullptr, &length), 0);
    std::filesystem::remove(KeyPath(certId) + "/files/ESEAL");
    unsigned char content[16] = {};
    ASSERT_EQ(SOF_ReadFile(context, certId.c_str(), "ESEAL", content, &length), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(content), "content");
    length = sizeof content;
    EXPECT_EQ(SOF_ReadFile(context, certId.c_str(), "ESEAL", content, &length), kServiceNoSuchFile);
}

TEST_F(KeysTest, NoCertIdLeadsOutOfTheKeyFolder) {
    std::filesystem::create_directories(Path("elsewhere"));
    void* context = Open();
    for (const char* certId : {"DevKeys/../elsewhere", "DevKeys/..", "DevKeys/.", "DevKeys/",
                               "DevKeys/a/b", "elsewhere", ""}) {
        EXPECT_EQ(Export(context, certId).code, kServiceNoSuchCertificate) << certId;
        EXPECT_EQ(Login(context, certId, kPin), kServiceNoSuchCertificate) << certId;
    }
}

TEST_F(KeysTest, ALoginHoldsForEveryContextOfTheProcess) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    void* one = Open();
    void* other = Open();
    ASSERT_EQ(Login(one, certId, kPin), 0);
    EXPECT_EQ(SignData(other, certId, "data").code, 0);
    EXPECT_EQ(LastLogin(other), (Answer{0, certId}));
    ASSERT_EQ(SOF_Logout(other, certId.c_str()), 0);
    EXPECT_EQ(LastLogin(one), (Answer{0, ""}));
}

TEST_F(KeysTest, TheLoginsEndWithTheLastContext) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    void* context = nullptr;
    ASSERT_EQ(SOF_Initialize(&context), 0);
    ASSERT_EQ(Login(context, certId, kPin), 0);
    ASSERT_EQ(SOF_Finalize(context), 0);
    EXPECT_EQ(LastLogin(Open()), (Answer{0, ""}));
}

TEST_F(KeysTest, AFailedLoginLeavesTheLastOneAsItWas) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    const std::string other = MakeKey(KeyKind::kSm2, "other");
    void* context = Open();
    ASSERT_EQ(Login(context, certId, kPin), 0);
    EXPECT_EQ(Login(context, other, "wrong"), kServicePinWrong);
    EXPECT_EQ(LastLogin(context), (Answer{0, certId}));
}

TEST_F(KeysTest, TheSixthWrongPinLocksTheKeyForTheRightOneToo) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    void* context = Open();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Login(context, certId, "wrong"), kServicePinWrong);
    EXPECT_EQ(m_keys.RetriesLeft(certId), 1);
    EXPECT_EQ(Login(context, certId, "wrong"), kServiceKeyLocked);
    EXPECT_EQ(Login(context, certId, kPin), kServiceKeyLocked);
    ASSERT_EQ(m_keys.Unlock(certId), 0);
    EXPECT_EQ(Login(context, certId, kPin), 0);
}

TEST_F(KeysTest, ARightPinBringsAllTriesBack) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    void* context = Open();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Login(context, certId, "wrong"), kServicePinWrong);
    EXPECT_EQ(Login(context, certId, kPin), 0);
    EXPECT_EQ(m_keys.RetriesLeft(certId), kPinTries);
}

TEST_F(KeysTest, AnEmptyPinIsWrongAndCostsNoTry) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    EXPECT_EQ(Login(Open(), certId, ""), kServicePinWrong);
    EXPECT_EQ(m_keys.RetriesLeft(certId), kPinTries);
}

TEST_F(KeysTest, TheTriesOfParallelProcessesAddUp) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    std::array<int, 5> codes{};
    {
        std::vector<std::jthread> processes;
        for (int& code : codes) {
            processes.emplace_back([&] {
                code = RunProgram({LOGIN_PROGRAM, Path("keys"), certId, "wrong"}).exitCode;
            });
        }
    }
    for (const int code : codes) EXPECT_EQ(code, 1) << "the PIN is wrong";
    EXPECT_EQ(m_keys.RetriesLeft(certId), kPinTries - 5);
    EXPECT_EQ(Login(Open(), certId, kPin), 0);
}

TEST_F(KeysTest, ATryThatDiesHalfwayIsSpent) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    // What the disk holds once the counter is lowered and before the PIN is known to be right.
    std::string state = ReadFile(KeyPath(certId) + "/state");
    ASSERT_EQ(state[0], '6');
    state[0] = '0';
    WriteFile(KeyPath(certId) + "/state", state);
    EXPECT_EQ(Login(Open(), certId, kPin), kServiceKeyLocked);
}

TEST_F(KeysTest, AKeyWhoseFolderIsGoneIsRemovedAndOneNeverSeenIsUnknown) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    void* context = Open();
    ASSERT_EQ(Login(context, certId, kPin), 0);
    std::filesystem::remove_all(KeyPath(certId));
    EXPECT_EQ(SignData(context, certId, "data").code, kServiceKeyRemoved);
    EXPECT_EQ(Export(context, certId).code, kServiceKeyRemoved);
    EXPECT_EQ(Login(context, certId, kPin), kServiceKeyRemoved);
    EXPECT_EQ(Files(context, certId).code, kServiceKeyRemoved);
    EXPECT_EQ(Login(context, "DevKeys/never", kPin), kServiceNoSuchCertificate);
}

TEST_F(KeysTest, AKeyThatCameBackNeedsAnotherLogin) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    ASSERT_EQ(m_keys.Login(certId, kPin), 0);
    std::filesystem::rename(KeyPath(certId), Path("pulled"));
    EXPECT_FALSE(m_keys.IsLoggedIn(certId));
    std::filesystem::rename(Path("pulled"), KeyPath(certId));
    EXPECT_FALSE(m_keys.IsLoggedIn(certId));
    EXPECT_EQ(m_keys.Login(certId, kPin), 0);
}

TEST_F(KeysTest, ADamagedKeyIsToldWithoutCostingATry) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    void* context = Open();
    const std::string path = KeyPath(certId) + "/key.pem";
    const std::string good = ReadFile(path);
    std::string changed = good;
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    WriteFile(path, changed);
    EXPECT_EQ(Login(context, certId, kPin), kServiceKeyDamaged);
    WriteFile(path, good);
    EXPECT_EQ(m_keys.RetriesLeft(certId), kPinTries);
    std::filesystem::remove(path);
    EXPECT_EQ(Login(context, certId, kPin), kServiceKeyDamaged);
    WriteFile(path, good);
    EXPECT_EQ(Login(context, certId, kPin), 0);
}

TEST_F(KeysTest, ADamagedCounterLocksNobodyInAndIsADamagedKey) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    void* context = Open();
    for (const char* state : {"", "x", "6", "6\nnonsense\n"}) {
        WriteFile(KeyPath(certId) + "/state", state);
        EXPECT_EQ(Login(context, certId, kPin), kServiceKeyDamaged) << state;
    }
    std::filesystem::remove(KeyPath(certId) + "/state");
    EXPECT_EQ(Login(context, certId, kPin), kServiceKeyDamaged);
}

TEST_F(KeysTest, ADamagedCertificateIsACodeOfItsOwnAndLeavesTheList) {
    const std::string certId = MakeKey(KeyKind::kSm2, "a");
    const std::string other = MakeKey(KeyKind::kSm2, "b");
    WriteFile(KeyPath(certId) + "/certificate.pem", "no certificate");
    void* context = Open();
    EXPECT_EQ(Export(context, certId).code, kServiceCertificateDamaged);
    EXPECT_EQ(Login(context, certId, kPin), kServiceCertificateDamaged);
    EXPECT_EQ(UserList(context), (Answer{0, "张三||" + other + "&&&"}));
    std::filesystem::remove(KeyPath(certId) + "/certificate.pem");
    EXPECT_EQ(Export(context, certId).code, kServiceKeyDamaged);
}

TEST_F(KeysTest, ACertificateOfAnotherKeyIsADamagedKey) {
    const std::string certId = MakeKey(KeyKind::kSm2, "a");
    const std::string other = MakeKey(KeyKind::kSm2, "b");
    WriteFile(KeyPath(certId) + "/certificate.pem", ReadFile(KeyPath(other) + "/certificate.pem"));
    EXPECT_EQ(Login(Open(), certId, kPin), kServiceKeyDamaged);
}

TEST_F(KeysTest, TheKeysOfAnotherFolderAreUsedWhenASettingNamesIt) {
    SetServicePath("KeyFolder", Path("others"));
    const std::string certId = MakeKey(KeyKind::kSm2);
    std::filesystem::rename(Path("keys"), Path("others"));
    std::filesystem::create_directory(Path("keys"));
    void* context = Open();
    EXPECT_EQ(UserList(context), (Answer{0, "张三||" + certId + "&&&"}));
}

TEST_F(KeysTest, OnlyTheirOwnerCanReadTheFilesOfAKey) {
    const std::string certId = MakeKey(KeyKind::kSm2);
    for (const char* name : {"key.pem", "state", "certificate.pem"}) {
        EXPECT_TRUE(IsForOwnerAlone(KeyPath(certId) + "/" + name)) << name;
    }
    EXPECT_FALSE(IsForOwnerAlone(Path("trust/velmora-development-sm2.pem")));
    EXPECT_EQ(ReadFile(KeyPath(certId) + "/key.pem").substr(0, 37),
              "-----BEGIN ENCRYPTED PRIVATE KEY-----");
}

TEST_F(KeysTest, OpenSslOpensAStoredKeyWithThePin) {
    for (const KeyKind kind : {KeyKind::kSm2, KeyKind::kRsa}) {
        const std::string certId = MakeKey(kind, kind == KeyKind::kSm2 ? "sm2" : "rsa");
        const std::string key = KeyPath(certId) + "/key.pem";
        EXPECT_EQ(OpenSsl("pkey -noout -check -passin pass:12345678 -in " + key).status, 0);
        EXPECT_NE(OpenSsl("pkey -noout -passin pass:wrong -in " + key).status, 0);
        const ProgramRun parts = OpenSsl("asn1parse -i -in " + key);
        EXPECT_NE(parts.output.find("hmacWithSHA256"), std::string::npos);
        EXPECT_NE(parts.output.find("aes-256-cbc"), std::string::npos);
        EXPECT_NE(parts.output.find(":030D40"), std::string::npos) << "200,000 rounds";
    }
}

}  // namespace
