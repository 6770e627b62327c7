#include "platform/system/Dde.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/linux/PrivateBus.h"
#include "tests/support/linux/TestProgman.h"

namespace {

// One instance with a conversation on service and topic "PROGMAN", ended with the fixture.
class DdeConversationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DdeInitializeA(&FInstance, nullptr, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    ASSERT_NE(FInstance, 0u);
    HSZ name = DdeCreateStringHandleA(FInstance, "PROGMAN", CP_WINANSI);
    FConversation = DdeConnect(FInstance, name, name, nullptr);
    EXPECT_TRUE(DdeFreeStringHandle(FInstance, name));
    ASSERT_NE(FConversation, nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(DdeDisconnect(FConversation));
    EXPECT_TRUE(DdeUninitialize(FInstance));
  }

  HDDEDATA Execute(const std::vector<std::uint8_t>& data, std::uint32_t* result = nullptr) {
    return DdeClientTransaction(data.data(), static_cast<std::uint32_t>(data.size()), FConversation,
                                nullptr, 0, XTYP_EXECUTE, 10000, result);
  }

  PrivateBus FBus;
  TestProgman FServer{TestProgman::Answer::Accept};
  std::uint32_t FInstance = 0;
  HCONV FConversation = nullptr;
};

// The array is the transaction's data as it is: any bytes, any length, nothing added.
TEST_F(DdeConversationTest, CarriesExactlyTheGivenBytes) {
  const std::vector<std::vector<std::uint8_t>> payloads = {
      {'[', 'a', ']', 0}, {0x80, 0xFF, 0x00, 'x'}, {}, std::vector<std::uint8_t>(100000, 'y')};
  for (const auto& payload : payloads) {
    std::uint32_t result = 0;
    EXPECT_NE(Execute(payload, &result), 0u);
    EXPECT_EQ(result, DDE_FACK);
  }
  const std::vector<TestProgman::Call> calls = FServer.Calls();
  ASSERT_EQ(calls.size(), payloads.size());
  for (std::size_t i = 0; i < payloads.size(); ++i) EXPECT_EQ(calls[i].Data, payloads[i]) << i;
}

// A transaction other than a synchronous execute without an item is not carried out.
TEST_F(DdeConversationTest, RefusesWhatItDoesNotCarry) {
  const std::uint8_t text[] = "[a]";
  HSZ item = DdeCreateStringHandleA(FInstance, "item", CP_WINANSI);
  EXPECT_EQ(DdeClientTransaction(text, 4, FConversation, item, 0, XTYP_EXECUTE, 10000, nullptr),
            0u);
  EXPECT_EQ(DdeClientTransaction(text, 4, FConversation, nullptr, 0, 0x20B0, 10000, nullptr), 0u);
  EXPECT_EQ(DdeClientTransaction(text, 4, FConversation, nullptr, 0, XTYP_EXECUTE, TIMEOUT_ASYNC,
                                 nullptr),
            0u);
  EXPECT_TRUE(FServer.Calls().empty());
}

TEST(DdeConnect, FailsWhenNobodyOwnsTheName) {
  PrivateBus bus;
  std::uint32_t instance = 0;
  ASSERT_EQ(DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
  HSZ name = DdeCreateStringHandleA(instance, "PROGMAN", CP_WINANSI);
  EXPECT_EQ(DdeConnect(instance, name, name, nullptr), nullptr);
  EXPECT_TRUE(DdeUninitialize(instance));
}

// Names that no bus name or object path element can carry connect nowhere, even when a
// server owns the name they would mean.
TEST(DdeConnect, FailsForNamesTheBusCannotCarry) {
  PrivateBus bus;
  TestProgman server(TestProgman::Answer::Accept);
  const struct {
    const char* Service;
    const char* Topic;
  } cases[] = {{"PROG.MAN", "PROGMAN"},
               {"PROGMAN", "PROG-MAN"},
               {"1PROGMAN", "PROGMAN"},
               {"PROG MAN", "PROGMAN"},
               {"PROGMAN", "PROG/MAN"}};
  std::uint32_t instance = 0;
  ASSERT_EQ(DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
  for (const auto& c : cases) {
    HSZ service = DdeCreateStringHandleA(instance, c.Service, CP_WINANSI);
    HSZ topic = DdeCreateStringHandleA(instance, c.Topic, CP_WINANSI);
    EXPECT_EQ(DdeConnect(instance, service, topic, nullptr), nullptr) << c.Service << c.Topic;
  }
  EXPECT_TRUE(DdeUninitialize(instance));
}

// Without a bus the instance is not made; the rest of the cycle then fails quietly.
TEST(DdeInitializeA, FailsWithoutASessionBus) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/discmenu-bus", 1);
  std::uint32_t instance = 0;
  EXPECT_EQ(DdeInitializeA(&instance, nullptr, APPCMD_CLIENTONLY, 0), DMLERR_SYS_ERROR);
  EXPECT_EQ(instance, 0u);
  EXPECT_EQ(DdeCreateStringHandleA(instance, "PROGMAN", CP_WINANSI), nullptr);
  EXPECT_EQ(DdeConnect(instance, nullptr, nullptr, nullptr), nullptr);
  EXPECT_FALSE(DdeUninitialize(instance));
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
