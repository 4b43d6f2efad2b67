// Texts between the desks of a show.

#include "tests/hubsim/HubsimFixture.h"

#include "hubsim/wire/Messages.h"

namespace hubsim::test {
namespace {

using Strings = std::vector<std::string>;

class TextRelayTest : public HubsimTest {
protected:
    void SetUp() override {
        HubsimTest::SetUp();
        alice = joinedDesk("HOST2", "Sports");
        bob = joinedDesk("HOST2", "Sports", "", "bob", "bpw");
        carol = joinedDesk("HOST2", "Sports", "", "carol", "cpw");
    }

    std::unique_ptr<DeskClient> alice;
    std::unique_ptr<DeskClient> bob;
    std::unique_ptr<DeskClient> carol;
};

TEST_F(TextRelayTest, aTextReachesEveryOtherDeskInOrderAndNeverItsSender) {
    // The literal is split after \x02 because a hex escape takes in every hex digit behind it:
    // "\x020" would be one character, not \x02 followed by the digit 0.
    const std::string chat = std::string("alice\x02") + "0\x02" + "0\x03hello";
    alice->send(RequestId::PostText, {{"SSN_", 0}, {"TTYP", 4}, {"LINE", 0}, {"TEXT", chat}});
    // Read before bob sends anything, so a text here could only be alice's own coming back.
    EXPECT_TRUE(alice->drain().empty());
    bob->send(RequestId::PostText,
              {{"SSN_", 0}, {"TTYP", 0}, {"LINE", 3}, {"TEXT", std::string("Smith")}});
    EXPECT_EQ(bob->drain(), Strings{"21 T4 L0 '" + chat + "'"});
    alice->send(RequestId::PostText,
                {{"SSN_", 0}, {"TTYP", 3}, {"LINE", 3}, {"TEXT", std::string(" ")}});
    EXPECT_EQ(alice->drain(), Strings{"21 T0 L3 'Smith'"});
    EXPECT_EQ(bob->drain(), Strings{"21 T3 L3 ' '"});
    EXPECT_EQ(carol->drain(),
              (Strings{"21 T4 L0 '" + chat + "'", "21 T0 L3 'Smith'", "21 T3 L3 ' '"}));
}

TEST_F(TextRelayTest, theBytesPassUnchanged) {
    auto request = makeRequest(RequestId::PostText, {{"SSN_", 0}, {"TTYP", 9}, {"LINE", 1}});
    // No terminator, and a NUL inside: neither is the server's business.
    const std::string bytes("ab\0cd", 5);
    // The bytes are set directly because a text given to send() among the other fields arrives one
    // byte longer, with a NUL at its end, as the tests of long texts below show.
    messages::setStringBytes(*request, linkctl::makeMsgFieldTag("TEXT"), bytes);
    alice->send(*request);
    auto empty = makeRequest(RequestId::PostText, {{"SSN_", 0}, {"TTYP", 1}, {"LINE", 2}});
    messages::setStringBytes(*empty, linkctl::makeMsgFieldTag("TEXT"), "");
    alice->send(*empty);

    auto relayed = bob->next();
    ASSERT_TRUE(relayed);
    EXPECT_EQ(relayed->GetId(), 21);
    EXPECT_EQ(relayed->GetIntByName("TTYP"), 9);
    EXPECT_EQ(relayed->GetIntByName("LINE"), 1);
    EXPECT_EQ(messages::bytesOf(*relayed, linkctl::MsgFieldTag::Text), bytes);
    auto relayedEmpty = bob->next();
    ASSERT_TRUE(relayedEmpty);
    const linkctl::CMsg2Field* field = relayedEmpty->FindField(linkctl::MsgFieldTag::Text);
    // An empty text must still arrive as a field of string type with length 0. A relay that left
    // the field out fails here, before the pointer is used.
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->type, linkctl::CMsg2FieldType::String);
    EXPECT_EQ(field->length, 0);
}

TEST_F(TextRelayTest, theServersOwnTextTypeAndTextsFromOutsideAreDropped) {
    // Type 5 is dropped even from a desk that has joined the show, though the other types these
    // tests post (0 to 4 and 9) go through.
    alice->send(RequestId::PostText,
                {{"SSN_", 0}, {"TTYP", 5}, {"LINE", 0}, {"TEXT", std::string("Sports-1")}});
    auto outsider = desk();
    ASSERT_EQ(outsider->login("alice", "apw"), 1);
    // This desk has logged in but joined no show. Type 4 passes from a joined desk, so the missing
    // show is what makes the server drop it.
    outsider->send(RequestId::PostText, {{"SSN_", 0},
                                         {"TTYP", 4},
                                         {"LINE", 0},
                                         {"TEXT", std::string("Bye. I am leaving the Show.")}});
    EXPECT_TRUE(outsider->drain().empty());
    alice->drain();
    EXPECT_TRUE(bob->drain().empty());
    EXPECT_TRUE(carol->drain().empty());
}

TEST_F(TextRelayTest, aDeskJoiningAnotherShowNoLongerHearsThisOne) {
    ASSERT_EQ(carol->list(RequestId::ConnectToShow, {{"SSN_", 0},
                                                     {"SHOW", std::string("Morning")},
                                                     {"PASS", std::string("")},
                                                     {"HOST", std::string("HOST1")}}),
              Strings{"22 5 'Show connected'"});
    alice->send(RequestId::PostText,
                {{"SSN_", 0}, {"TTYP", 4}, {"LINE", 0}, {"TEXT", std::string("hi")}});
    alice->drain();
    EXPECT_EQ(bob->drain(), Strings{"21 T4 L0 'hi'"});
    // There is no message 21 here, so the text that reached bob did not follow carol to her new
    // show.
    EXPECT_EQ(carol->drain(), Strings{"3 12x4"});
}

TEST_F(TextRelayTest, theLongestTextADeskCanReceiveIsRelayedWhole) {
    // 40 bytes of fields around the text fill a frame of 8192 bytes exactly.
    const std::string text(8151, 'x');
    alice->send(RequestId::PostText, {{"SSN_", 0}, {"TTYP", 2}, {"LINE", 0}, {"TEXT", text}});
    auto relayed = bob->next();
    ASSERT_TRUE(relayed);
    // One byte more than was posted, for the closing NUL: 8151 + 1 = 8152, and with the 40 bytes
    // of fields that makes 8192.
    EXPECT_EQ(messages::bytesOf(*relayed, linkctl::MsgFieldTag::Text).size(), 8152u);
}

TEST_F(TextRelayTest, aPastedTextTooLongForADeskIsCutToTheLongestAndItsSenderStays) {
    // The request puts 40 bytes of fields around the text, its NUL included;
    // a desk writes frames of up to 65535 bytes.
    for (const std::size_t frameLength : {std::size_t{9051}, std::size_t{65535}}) {
        std::string text;
        // Adds one digit a turn, so the digit at position i is i % 10 and a text cut at the wrong
        // end or shifted by a byte would not compare equal. For a frame of 9051 it stops at 9010
        // characters; the NUL and 40 bytes of fields bring that back to 9051.
        while (text.size() < frameLength - 41)
            text += std::to_string(text.size() % 10);
        alice->send(RequestId::PostText, {{"SSN_", 0}, {"TTYP", 2}, {"LINE", 0}, {"TEXT", text}});
        const std::string expected = text.substr(0, 8151) + std::string(1, '\0');
        for (DeskClient* reader : {bob.get(), carol.get()}) {
            auto relayed = reader->next();
            ASSERT_TRUE(relayed) << "a frame of " << frameLength;
            EXPECT_EQ(messages::bytesOf(*relayed, linkctl::MsgFieldTag::Text), expected);
        }
        EXPECT_TRUE(alice->drain().empty());
    }
    // All three sessions are still open, so the oversized posts did not cost alice hers.
    ASSERT_TRUE(waitForSessionCount(3));
}

} // namespace
} // namespace hubsim::test
