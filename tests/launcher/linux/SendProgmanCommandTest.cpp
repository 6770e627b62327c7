/*
 * Sends Program Manager commands over a message bus private to each test and compares the returned
 * bool with what a test server on that bus was told to answer. The server also records each call's
 * bytes and sender, which shows what really arrived. The bus is set up before the server, and so
 * outlives it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "launcher/ProgmanClient.h"
#include "tests/support/linux/PrivateBus.h"
#include "tests/support/linux/TestProgman.h"

namespace {

std::vector<std::uint8_t> WithTerminator(const std::string& text) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

TEST(SendProgmanCommand, IsFalseWhenNobodyServesProgman) {
  PrivateBus bus;
  EXPECT_FALSE(SendProgmanCommand(R"([CreateGroup("Tools")])"));
}

TEST(SendProgmanCommand, IsFalseWithoutASessionBus) {
  // Nothing listens at this address, so connecting itself fails. The variable is removed
  // afterwards because the environment is shared with the tests that follow.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/discmenu-bus", 1);
  EXPECT_FALSE(SendProgmanCommand(R"([CreateGroup("Tools")])"));
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST(SendProgmanCommand, IsTrueExactlyWhenTheServerAccepts) {
  const struct {
    TestProgman::Answer Answer;
    bool Expected;
  } cases[] = {{TestProgman::Answer::Accept, true},
               {TestProgman::Answer::Refuse, false},
               {TestProgman::Answer::Fail, false}};
  for (const auto& c : cases) {
    PrivateBus bus;
    TestProgman progman(c.Answer);
    EXPECT_EQ(SendProgmanCommand(R"([CreateGroup("Tools")])"), c.Expected)
        << static_cast<int>(c.Answer);
    // A refused or failed command is not sent a second time.
    EXPECT_EQ(progman.Calls().size(), 1u);
  }
}

TEST(SendProgmanCommand, SendsTheTextsBytesAndOneZeroByte) {
  PrivateBus bus;
  TestProgman progman(TestProgman::Answer::Accept);
  // The second text has a byte that is not valid UTF-8 here, and quotes and brackets inside an
  // argument. All must arrive unchanged.
  const std::string texts[] = {R"([CreateGroup("")])", "[AddItem(\"\xe4pp.exe\",\"a\"b,)]\")]"};
  for (const std::string& text : texts) EXPECT_TRUE(SendProgmanCommand(text));
  const std::vector<TestProgman::Call> calls = progman.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Data, WithTerminator(texts[0]));
  EXPECT_EQ(calls[1].Data, WithTerminator(texts[1]));
}

// Each call is a DDE cycle of its own, so it reaches the server from a new connection, also
// after a failed one.
TEST(SendProgmanCommand, EachCallComesFromANewSender) {
  PrivateBus bus;
  TestProgman progman(TestProgman::Answer::Refuse);
  EXPECT_FALSE(SendProgmanCommand(R"([CreateGroup("Tools")])"));
  EXPECT_FALSE(SendProgmanCommand(R"([AddItem("setup.exe","Setup")])"));
  const std::vector<TestProgman::Call> calls = progman.Calls();
  ASSERT_EQ(calls.size(), 2u);
  // A bus gives every connection its own unique name, so different senders mean different
  // connections.
  EXPECT_NE(calls[0].Sender, calls[1].Sender);
}

// Waits out the whole 10 s time-out of the transaction.
TEST(SendProgmanCommand, IsFalseWhenTheServerNeverAnswers) {
  PrivateBus bus;
  TestProgman progman(TestProgman::Answer::Never);
  EXPECT_FALSE(SendProgmanCommand(R"([CreateGroup("Tools")])"));
  // The call did arrive, so the false above comes from the missing answer and not from a missing
  // server.
  EXPECT_EQ(progman.Calls().size(), 1u);
}

}  // namespace
