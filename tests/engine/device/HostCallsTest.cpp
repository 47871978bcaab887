/*
 * Exercises a table of callable host functions looked up by class name, method name and JNI-style
 * signature together. A test registers lambdas, calls them through HostCalls and checks three
 * things: the returned value, the log lines and the record kept in calls(). Calls that cannot be
 * carried out give back an empty HostValue instead of failing.
 */
#include <gtest/gtest.h>

#include "../support/LogCapture.h"
#include "engine/base/Log.h"
#include "engine/device/HostCalls.h"

using eng::HostCalls;
using eng::HostValue;

namespace {

const char* kActivity = "com/zantorlabs/grimtally.AppActivity";

using eng::test::LogCapture;

TEST(HostCalls, AMethodIsFoundByClassNameAndSignature) {
    HostCalls host;
    std::vector<int> boards;
    // The signature (I)V means one int in and nothing out, so the lambda reads a[0] as an int
    // without checking; call() has to match arguments to the signature first.
    host.registerMethod(kActivity, "openLeaderboard", "(I)V", [&](const std::vector<HostValue>& a) {
        boards.push_back(std::get<int>(a[0]));
        return HostValue{};
    });
    host.registerMethod(kActivity, "isGPGSupported", "()Z",
                        [](const std::vector<HostValue>&) { return HostValue{true}; });
    LogCapture log;
    EXPECT_EQ(host.call(kActivity, "isGPGSupported", "()Z"), HostValue{true});
    host.call(kActivity, "openLeaderboard", "(I)V", {2});
    EXPECT_EQ(boards, std::vector<int>{2});
    // Same name, other signature or class: not the same method.
    host.call(kActivity, "openLeaderboard", "()V");
    host.call("other/Activity", "openLeaderboard", "(I)V", {3});
    EXPECT_EQ(boards, std::vector<int>{2});
    EXPECT_EQ(log.lines.size(), 4u) << "every call is logged";
    EXPECT_NE(log.lines[1].find("openLeaderboard(I)V(2)"), std::string::npos) << log.lines[1];
}

TEST(HostCalls, AMissingMethodOrBadArgumentsAreSkippedWithALogLine) {
    HostCalls host;
    int runs = 0;
    host.registerMethod(kActivity, "updateAchievement", "(I)V", [&](const std::vector<HostValue>&) {
        ++runs;
        return HostValue{};
    });
    // Registered as returning a boolean (Z) but answers with an int, to provoke the type check on
    // results.
    host.registerMethod(kActivity, "isGPGSupported", "()Z",
                        [](const std::vector<HostValue>&) { return HostValue{1}; });
    LogCapture log;
    EXPECT_EQ(host.call(kActivity, "openMoreGames", "()V"), HostValue{});
    // A string where (I) wants an int, then no argument at all: both are turned away before the
    // lambda runs, so runs stays 0.
    EXPECT_EQ(host.call(kActivity, "updateAchievement", "(I)V", {std::string("100")}), HostValue{});
    EXPECT_EQ(host.call(kActivity, "updateAchievement", "(I)V"), HostValue{});
    EXPECT_EQ(host.call(kActivity, "isGPGSupported", "()Z"), HostValue{})
        << "an answer of the wrong type is not passed on";
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_NE(log.lines[0].find("no such method"), std::string::npos);
    EXPECT_NE(log.lines[1].find("do not fit"), std::string::npos);

    ASSERT_EQ(host.calls().size(), 4u);
    EXPECT_EQ(host.calls()[0].method, "openMoreGames");
    EXPECT_FALSE(host.calls()[0].answered);
    // answered tells whether a method replied, not whether its reply was accepted: this one ran,
    // yet the caller got an empty value.
    EXPECT_TRUE(host.calls()[3].answered);
}

TEST(HostCalls, StringArgumentsAndTheRecordLimit) {
    HostCalls host;
    std::string got;
    host.registerMethod(kActivity, "share", "(Ljava/lang/String;I)Z",
                        [&](const std::vector<HostValue>& a) {
                            got = std::get<std::string>(a[0]);
                            return HostValue{std::get<int>(a[1]) > 0};
                        });
    // A silent sink, since the loop below would otherwise log each of its calls; it is put back
    // with nullptr afterwards.
    eng::setLogSink([](const std::string&) {});
    EXPECT_EQ(host.call(kActivity, "share", "(Ljava/lang/String;I)Z", {std::string("hi"), 1}),
              HostValue{true});
    EXPECT_EQ(got, "hi");
    // With the share call that makes kRecordLimit + 11 calls, yet the record stays at the limit.
    for (size_t i = 0; i < HostCalls::kRecordLimit + 10; ++i) host.call(kActivity, "x", "()V");
    eng::setLogSink(nullptr);
    EXPECT_EQ(host.calls().size(), HostCalls::kRecordLimit);
    EXPECT_EQ(host.calls().back().method, "x");
}

}  // namespace
