/*
 * Checks the reference counting base class and three small value types. The counting tests use a
 * probe that writes a letter for each stage of its end, so the order and number of calls can be
 * read from one string.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tovid.h"
#include "tovobject.h"
#include "tovpoint.h"
#include "tovrect.h"

namespace {

// The log belongs to the test and must outlive the probe, because the destructor still writes to
// it. Releasei does the deleting, so the tilde follows the R.
class Probe : public TOVObject {
public:
    explicit Probe(std::string* out) : log(out) {}
    ~Probe() override { *log += "~"; }
    void Free() override
    {
        *log += "F";
        if (onFree) onFree(this);
    }
    void Releasei() override
    {
        *log += "R";
        delete this;
    }

    std::function<void(Probe*)> onFree;

private:
    std::string* log;
};

}  // namespace

TEST(TOVObject, LastReleaseFreesThenDeletesOnce)
{
    std::string log;
    // A new object already has one reference, hence 2 after the first AddRef.
    Probe* p = new Probe(&log);
    EXPECT_EQ(p->AddRef(), 2);
    EXPECT_EQ(p->Release(), 1);
    EXPECT_EQ(log, "");
    EXPECT_EQ(p->Release(), 0);
    EXPECT_EQ(log, "FR~");
}

TEST(TOVObject, ReferencesTakenAndDroppedInsideFreeNeverFreeAgain)
{
    // Free holds the object for a call it makes, and that call holds it again.
    std::string log;
    Probe* p = new Probe(&log);
    int countInside = -1;
    bool held = false;
    p->onFree = [&](Probe* self) {
        if (held) return;  // once, so a second Free shows in the log
        held = true;
        self->AddRef();
        self->AddRef();
        // The count is 0 inside Free, so two AddRefs make it 2 and two Releases bring it back to
        // 0. That second arrival at 0 must not start another Free or delete the object under the
        // outer Release.
        EXPECT_EQ(self->Release(), 1);
        EXPECT_EQ(self->Release(), 0);
        countInside = self->GetRefCount();
    };
    EXPECT_EQ(p->Release(), 0);
    EXPECT_EQ(log, "FR~");
    EXPECT_EQ(countInside, 0);
}

TEST(TOVId, ComparesBothWords)
{
    EXPECT_TRUE(TOVId(5, 7) == TOVId(5, 7));
    EXPECT_TRUE(TOVId(5, 7) != TOVId(7, 5));
    EXPECT_FALSE(TOVId(5, 7) != TOVId(5, 7));
    EXPECT_TRUE(TOVId() == TOVId(0, 0));
}

TEST(TOVValueTypes, Defaults)
{
    TOVPoint p;
    TOVPoint v(3);
    TOVRect r;
    EXPECT_EQ(p.x + p.y, 0);
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, 3);
    EXPECT_EQ(r.left + r.top + r.right + r.bottom, 0);
}
