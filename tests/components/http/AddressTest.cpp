// How addresses are told, and which of them no authority can be asked at.

#include "components/http/Address.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressTest, ItIsToldWithoutUserPasswordQueryAndFragment) {
    EXPECT_EQ(ToldAddress("http://u:p@host:8318/tsa?key=1#part"), "http://host:8318/tsa");
    EXPECT_EQ(ToldAddress("https://host#part"), "https://host");
    EXPECT_EQ(ToldAddress("u:p@host/tsa"), "host/tsa");
    EXPECT_EQ(ToldAddress("http://host/a@b"), "http://host/a@b");
}

TEST(AddressTest, AListIsSplitAtSemicolonsWhiteSpaceAndZeroBytes) {
    const std::string list(" http://a/;;b \t\r\nc\0d\0\0", 22);
    EXPECT_EQ(SplitAddresses(list), (std::vector<std::string>{"http://a/", "b", "c", "d"}));
    EXPECT_TRUE(SplitAddresses(" ; ").empty());
    EXPECT_TRUE(SplitAddresses("").empty());
}

TEST(AddressTest, OnlyThePasswordIsReplacedByStars) {
    EXPECT_EQ(WithoutPasswords("http://user:s3cret@host/tsa?key=1"),
              "http://user:***@host/tsa?key=1");
    EXPECT_EQ(WithoutPasswords("user:s3cret@proxy:3128"), "user:***@proxy:3128");
    EXPECT_EQ(WithoutPasswords("http://user:a:b@c@host/"), "http://user:***@host/");
    EXPECT_EQ(WithoutPasswords("http://:s3cret@host"), "http://:***@host");
}

TEST(AddressTest, APasswordIsHiddenThoughItIsNotWrittenAsAnAddressWantsIt) {
    for (const char* const password :
         {"s3/cret", "s3?cret", "s3#cret", "s3;cret", "s3 cret", "s3;cr@et"}) {
        const std::string url = "http://user:" + std::string(password) + "@host:80/tsa";
        EXPECT_EQ(WithoutPasswords(url), "http://user:***@host:80/tsa");
    }
    EXPECT_EQ(WithoutPasswords("http://g/;http://a:b;c@d/; e://f:g;h"),
              "http://g/;http://a:***@d/; e://f:g;h");
    EXPECT_EQ(WithoutPasswords("http://a:b@c/;d:e@f"), "http://a:***@c/;d:***@f");
    EXPECT_EQ(ToldAddress("http://user:s3/cr?et@host/tsa?key=1"), "http://host/tsa");
}

TEST(AddressTest, EachOfSeveralPasswordsIsHiddenAndWhatStandsBetweenIsKept) {
    EXPECT_EQ(WithoutPasswords("http://a:b@c/; http://d:e@f ;\thttp://g/"),
              "http://a:***@c/; http://d:***@f ;\thttp://g/");
}

TEST(AddressTest, WhatHoldsNoPasswordStaysAsItIs) {
    for (const char* const text :
         {"", " ; ", "http://host:80/a:b@c", "http://user@host:80/", "http://host/?a=b:c@d",
          "rubbish", "http://[::1]:80/", "http://[::1]/a@b", "http://a/;http://b/ c"}) {
        EXPECT_EQ(WithoutPasswords(text), text);
    }
}

TEST(AddressTest, AnAddressOfHttpWithAHostIsRight) {
    for (const char* const url :
         {"http://host", "HTTPS://host/", "http://host:1/", "http://host:65535?x", "http://host:/",
          "http://u:p@host:80/tsa", "http://[::1]/", "http://[::1]:8318/", "http://127.0.0.1#a"}) {
        EXPECT_EQ(FaultOfAddress(url), "") << url;
    }
}

TEST(AddressTest, AnAddressOfAnotherSchemeOrOfNoneIsFaulty) {
    for (const char* const url :
         {"", "rubbish", "htp://x", "ftp://host/", "http:/host", "host:80"}) {
        EXPECT_EQ(FaultOfAddress(url), "it begins neither with http:// nor with https://") << url;
    }
}

TEST(AddressTest, AnAddressWithoutAHostIsFaulty) {
    for (const char* const url : {"http://", "https:///tsa", "http://:80/", "http://u:p@/tsa"}) {
        EXPECT_EQ(FaultOfAddress(url), "it names no host") << url;
    }
    EXPECT_EQ(FaultOfAddress("http://[::1/tsa"), "its host has no \"]\"");
}

TEST(AddressTest, APortThatCannotBeIsFaulty) {
    for (const char* const url : {"http://host:0", "http://host:65536/", "http://host:99999/",
                                  "http://host:-1", "http://host:80x/", "http://[::1]:x/",
                                  "http://host:99999999999999999999/", "http://user:pass"}) {
        EXPECT_EQ(FaultOfAddress(url), "its port is none from 1 to 65535") << url;
    }
}

TEST(AddressTest, AProxyHasAHostAndMayTellItsKind) {
    for (const char* const proxy : {"proxy", "proxy:3128", "u:p@proxy:3128", "http://proxy",
                                    "HTTPS://proxy:3128/", "socks5h://[::1]:1080"}) {
        EXPECT_EQ(FaultOfProxy(proxy), "") << proxy;
    }
    for (const auto& [proxy, fault] : std::vector<std::pair<std::string, std::string>>{
             {"htp://proxy", "it begins with neither http://, https:// nor socks5://"},
             {"http://:3128", "it names no host"},
             {"proxy:99999", "its port is none from 1 to 65535"},
             {"http://a b:1", "it has a blank or a control character"}}) {
        EXPECT_EQ(FaultOfProxy(proxy), fault) << proxy;
    }
}

TEST(AddressTest, AnAddressWithABlankOrAControlCharacterIsFaulty) {
    for (const char* const url : {"http://host/a b", "http://a b/", "http://host/ ",
                                  "http://host/\r\nX: y", "http://host/\x7F"}) {
        EXPECT_EQ(FaultOfAddress(url), "it has a blank or a control character") << url;
    }
    EXPECT_EQ(FaultOfAddress(reinterpret_cast<const char*>(u8"http://host/印章")), "");
}

}  // namespace
