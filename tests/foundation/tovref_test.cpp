#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "tovhold.h"
#include "tovref.h"

namespace {

// Logs "F" when freed; a Free may look at a holder through onFree.
class Counted : public TOVObject {
public:
    explicit Counted(std::string* out) : log(out) {}
    void Free() override
    {
        *log += "F";
        if (onFree) onFree();
    }
    void Releasei() override { delete this; }

    std::string* log;
    std::function<void()> onFree;
};

class Derived : public Counted {
public:
    using Counted::Counted;
};

// Reports to an observer, which may release the subject, and goes on afterwards.
class Subject : public Counted {
public:
    using Counted::Counted;
    void Notify()
    {
        TOVHold hold(this);
        observer(this);
        *log += "r";  // the subject must still be whole here
    }
    std::function<void(Subject*)> observer;
};

}  // namespace

static_assert(!std::is_copy_constructible_v<TOVRef<Counted>>);
static_assert(!std::is_copy_assignable_v<TOVRef<Counted>>);
static_assert(!std::is_copy_constructible_v<TOVHold>);
static_assert(std::is_nothrow_move_constructible_v<TOVRef<Counted>>);

TEST(TOVRef, ReleasesOnResetAndOnDestruction)
{
    std::string log;
    Counted* kept = new Counted(&log);
    {
        TOVRef<Counted> ref(new Counted(&log));
        ref.Reset(TOVRef<Counted>::AddRefTo(kept).Detach());
        EXPECT_EQ(log, "F");  // the first object had only the holder's reference
        EXPECT_EQ(ref.Get(), kept);
        EXPECT_EQ(kept->GetRefCount(), 2);
    }
    EXPECT_EQ(kept->GetRefCount(), 1);
    TOVRef<Counted> last(kept);
    last.Reset();
    EXPECT_EQ(log, "FF");
    EXPECT_FALSE(last);
}

TEST(TOVRef, MovesTheReferenceWithoutReleasingIt)
{
    std::string log;
    TOVRef<Derived> a(new Derived(&log));
    Derived* object = a.Get();
    TOVRef<Counted> b(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_EQ(b.Get(), object);
    EXPECT_EQ(object->GetRefCount(), 1);
    TOVRef<Counted> c(new Counted(&log));
    c = std::move(b);  // releases what c held
    EXPECT_EQ(log, "F");
    EXPECT_EQ(c.Get(), object);
    TOVRef<Counted> shared = c.Share();
    EXPECT_EQ(object->GetRefCount(), 2);
    c = TOVRef<Counted>();
    shared = TOVRef<Counted>();
    EXPECT_EQ(log, "FF");
}

TEST(TOVRef, ShowsTheNewObjectWhileTheOldOneIsFreed)
{
    std::string log;
    TOVRef<Counted> ref(new Counted(&log));
    Counted* seen = ref.Get();
    ref->onFree = [&] { seen = ref.Get(); };
    ref.Reset();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(log, "F");
}

TEST(TOVHold, KeepsTheObjectWholeUntilTheCallReturns)
{
    // Without the hold, the observer's release frees the subject inside the call
    // (the log then reads "Fr", and ASan reports the write after it).
    std::string log;
    Subject* subject = new Subject(&log);
    subject->observer = [](Subject* s) { s->Release(); };
    subject->Notify();
    EXPECT_EQ(log, "rF");
}
