// The control base: forward-only links, chains, observers and coordinates; and the
// string map of the contact record.
#include <gtest/gtest.h>

#include <vector>

#include "platformfixtures.h"
#include "tovcontrol.h"
#include "tovstringmap.h"

namespace {

// A control that records what reaches it.
class Probe : public TOVControl {
public:
    // The probes of one test share a single log, so the order of entries across controls can be
    // checked; the vector has to outlive them, since Free still writes to it.
    explicit Probe(std::vector<int>* out, int id) : log(out), tag(id) {}
    void Paint() override { log->push_back(tag); }
    int HandleMsg(uint32_t msg, uint32_t param) override
    {
        // Tag 2 with message 7 logs 207, while Paint logs 2 and Free -2, so one log can tell the
        // three apart.
        log->push_back(tag * 100 + static_cast<int>(msg));
        // The base handler hands the message on along the links; without this call the walk would
        // end here.
        return TOVControl::HandleMsg(msg, param);
    }
    void Free() override
    {
        // Logged before the base Free, so no member of the probe is touched after the base has
        // given it up.
        log->push_back(-tag);
        TOVControl::Free();
    }
    std::vector<int>* log;
    int tag;
};

class Observer : public TOVCtrlObserver {
public:
    int HandleCtrlMsg(TOVControl* control, uint32_t msg, uintptr_t param) override
    {
        // Recorded before the removal below, so the call in which an observer leaves still counts.
        seen.push_back({control, msg, param});
        // Changes the observer list while PostMessage is walking it, which is the case the tests
        // are after.
        if (removeFrom) removeFrom->RemoveObserver(removing ? removing : this);
        return 0;
    }
    struct Seen {
        TOVControl* control;
        uint32_t msg;
        uintptr_t param;
    };
    std::vector<Seen> seen;
    TOVControl* removeFrom = nullptr;
    TOVCtrlObserver* removing = nullptr;  // the observer it removes; 0: itself
};

TEST(TOVControlLayout, VirtualSlotsKeepTheirOrderForSubclasses)
{
    EXPECT_EQ(SlotOf(&TOVControl::Free), 0);
    EXPECT_EQ(SlotOf(&TOVControl::Releasei), 1);
    // SlotOf gives a method's index in the virtual table. Each line takes the next number, from 4
    // for SetCanvas to 19 for HandleMsg, so a virtual inserted in between fails every check after
    // it.
    int slot = 4;  // after the two slots of the destructor
    EXPECT_EQ(SlotOf(&TOVControl::SetCanvas), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::SetTabNextCtrl), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::ChangeTabStop), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::SetSize), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::SetPos), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::RedrawNow), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::Draw), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::SetFocused), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::SetEnabled), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::SetVisible), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::IsFocused), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::IsEnabled), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::IsVisible), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::Paint), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::Update), slot++);
    EXPECT_EQ(SlotOf(&TOVControl::HandleMsg), slot++);
    // -1 means the method is not virtual and takes no slot.
    EXPECT_EQ(SlotOf(&TOVControl::AddObserver), -1);
    EXPECT_EQ(SlotOf(&TOVControl::PostMessage), -1);
}

TEST(TOVControlLinks, LinksThatWouldLeadBackAreRefusedSoMessagesEnd)
{
    std::vector<int> log;
    Probe *a = new Probe(&log, 1), *b = new Probe(&log, 2), *c = new Probe(&log, 3);
    EXPECT_EQ(a->AddNext(b), 0);
    EXPECT_EQ(a->AddNext(c), 0);  // appended at the end of the chain: a -> b -> c
    EXPECT_EQ(b->GetNext(), c);
    EXPECT_EQ(a->AddNext(a), -1);
    // With a -> b -> c in place this would close a ring, and a message would go round it without
    // end.
    EXPECT_EQ(c->AddNext(a), -1);
    EXPECT_EQ(a->AddNext(b), -1);  // already in the chain
    // Tab links obey the same rule, judged against the chain as well: a already leads to c.
    EXPECT_EQ(c->SetTabNextCtrl(a), -1);
    EXPECT_EQ(b->SetTabNextCtrl(b), -1);
    EXPECT_EQ(a->SetTabNextCtrl(c), 0);  // forward: allowed
    // b -> c is a chain link, so a tab link from c to b would make a ring of both kinds.
    EXPECT_EQ(c->SetTabNextCtrl(b), -1);
    // Null clears the tab link, and a forward link can then be set anew.
    EXPECT_EQ(a->SetTabNextCtrl(nullptr), 0);
    EXPECT_EQ(a->SetTabNextCtrl(c), 0);

    // A message reaches every linked control and the walk ends: c twice (chain and tab).
    a->HandleMsg(7, 0);
    // The chain is walked before the tab link: a, b and c log 107, 207 and 307, then a's tab link
    // brings c a second 307.
    EXPECT_EQ(log, (std::vector<int>{107, 207, 307, 307}));
    log.clear();
    // Drawing the head draws the chain; invisible controls are skipped.
    b->SetVisible(0);
    a->Draw();
    // Hiding b drops only its own Paint; the walk still goes through it to c.
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    log.clear();
    c->RedrawNow();
    EXPECT_EQ(log, (std::vector<int>{3}));
    log.clear();
    // ReleaseAll gives up the chain's controls once each.
    a->ReleaseAll();
    // c is reached by two links but freed once, so the tab link must not count as ownership.
    EXPECT_EQ(log, (std::vector<int>{-1, -2, -3}));
}

TEST(TOVControlLinks, FlagsPositionsAndCanvasCoordinates)
{
    std::vector<int> log;
    Probe* parent = new Probe(&log, 1);
    Probe* child = new Probe(&log, 2);
    parent->SetPos(TOVPoint(10, 20));
    child->parent = parent;
    child->SetPos(TOVPoint(3, 4));
    child->SetSize(TOVPoint(50, 60));
    TOVPoint p = child->ClientToCanvas(TOVPoint(1, 1));
    EXPECT_EQ(p.x, 14);
    // The child's offset and its parent's are both added: 1 + 3 + 10 = 14 and 1 + 4 + 20 = 25.
    EXPECT_EQ(p.y, 25);
    EXPECT_EQ(child->IsVisible(), 1);
    EXPECT_EQ(child->IsEnabled(), 1);
    EXPECT_EQ(child->IsFocused(), 0);
    child->SetFocused(5);
    child->SetEnabled(0);
    // Flags read back as 0 or 1, whatever nonzero value was set.
    EXPECT_EQ(child->IsFocused(), 1);
    EXPECT_EQ(child->IsEnabled(), 0);
    EXPECT_EQ(child->size.y, 60);
    child->Release();
    parent->Release();
}

TEST(TOVControlObservers, PostMessageReachesEachObserverOnceWithAPointerSizedParam)
{
    std::vector<int> log;
    Probe* c = new Probe(&log, 1);
    Observer one, two;
    c->AddObserver(&one);
    c->AddObserver(&two);
    c->AddObserver(&one);  // once only
    int list = 0;
    // The parameter carries an address, which 32 bits would cut short on a 64-bit platform.
    c->PostMessage(0xC000000F, reinterpret_cast<uintptr_t>(&list));
    ASSERT_EQ(one.seen.size(), 1u);
    ASSERT_EQ(two.seen.size(), 1u);
    EXPECT_EQ(one.seen[0].control, c);
    EXPECT_EQ(one.seen[0].msg, 0xC000000Fu);
    EXPECT_EQ(one.seen[0].param, reinterpret_cast<uintptr_t>(&list));
    // An observer that leaves while it is called misses nothing of this message.
    one.removeFrom = c;
    c->PostMessage(1, 2);
    c->PostMessage(3, 4);
    // The second message still reaches one, which then leaves; the third reaches only two. That
    // makes 2 and 3 in all.
    EXPECT_EQ(one.seen.size(), 2u);
    EXPECT_EQ(two.seen.size(), 3u);
    EXPECT_EQ(c->AddObserver(nullptr), -1);
    c->Release();
}

TEST(TOVControlObservers, AnObserverRemovedByAnotherIsNotCalledEvenInTheSameMessage)
{
    std::vector<int> log;
    Probe* c = new Probe(&log, 1);
    Observer first, second, third;
    c->AddObserver(&first);
    c->AddObserver(&second);
    c->AddObserver(&third);
    first.removeFrom = c;
    first.removing = &second;
    c->PostMessage(1, 2);
    EXPECT_EQ(first.seen.size(), 1u);
    // first is called before second and takes it off the list, so the walk must notice; third must
    // not be skipped because the list became shorter.
    EXPECT_EQ(second.seen.size(), 0u);
    EXPECT_EQ(third.seen.size(), 1u);
    c->Release();
}

TEST(TOVStringMapTest, KeepsEntriesAcrossRehashesAndCopies)
{
    TOVStringMap map(4);
    EXPECT_EQ(map.GetHashSize(), 4);
    for (int i = 0; i < 50; ++i) map.SetAt(TOVString(i, 1), TOVString(i * 2, 1));
    // Key 7 already holds 14, so this replaces the value and the count stays at 50.
    map.SetAt(u"7", u"seven");
    EXPECT_EQ(map.GetCount(), 50);
    map.SetHashSize(0);  // at least one bucket
    EXPECT_EQ(map.GetHashSize(), 1);
    TOVStringMap copy(map);
    copy.SetHashSize(31);
    TOVString v;
    // The entries have by now moved from 4 buckets to 1, been copied, and been spread over 31.
    ASSERT_EQ(copy.Lookup(u"7", v), 0);
    EXPECT_TRUE(v == u"seven");
    ASSERT_EQ(copy.Lookup(u"49", v), 0);
    EXPECT_TRUE(v == u"98");
    EXPECT_EQ(copy.Lookup(u"50", v), -1);
    EXPECT_EQ(copy.RemoveKey(u"7"), 0);
    EXPECT_EQ(copy.RemoveKey(u"7"), -1);
    EXPECT_EQ(copy.GetCount(), 49);
    // The copy owns its entries: removing one there leaves the source at 50.
    EXPECT_EQ(map.GetCount(), 50);
    TOVTArray<TOVString> keys;
    map.GetKeys(keys);
    EXPECT_EQ(keys.GetSize(), 50);
    map.RemoveAll();
    EXPECT_EQ(map.Lookup(u"1", v), -1);
}

}  // namespace
