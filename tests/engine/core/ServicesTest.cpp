/*
 * Checks that services belong to one engine each and are released in a fixed order when that
 * engine goes. The service types and a component write to a shared journal as they are destroyed,
 * so the order of its lines is the order of teardown. The journal has to outlive the engine, which
 * is why the harness lives in an inner scope and the comparison comes after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/harness/EngineHarness.h"

namespace tumblix::test {
namespace {

struct Pools {
    // A null journal means no line on destruction; the defaults let GetOrAddService build a Pools
    // without arguments.
    explicit Pools(std::vector<std::string>* journal = nullptr, std::string name = "pools")
        : journal(journal), name(std::move(name)) {}
    ~Pools() {
        if (journal) journal->push_back(name + " gone");
    }
    std::vector<std::string>* journal;
    std::string name;
    int taken = 0;
};
struct Tweens {
    explicit Tweens(std::vector<std::string>* journal) : journal(journal) {}
    ~Tweens() { journal->push_back("tweens gone"); }
    std::vector<std::string>* journal;
};

// Uses a service while it is destroyed.
class PoolUser : public engine::Component {
  public:
    explicit PoolUser(std::vector<std::string>* journal) : journal_(journal) {}

  protected:
    void OnDestroy() override {
        // Looks the service up during destruction, so the line tells whether services still exist
        // when objects go.
        journal_->push_back(engine()->Service<Pools>() ? "user saw pools" : "user saw none");
    }

  private:
    std::vector<std::string>* journal_;
};

TEST(Services, EachEngineHasItsOwnSetReleasedAfterItsObjectsNewestFirst) {
    std::vector<std::string> journal;
    {
        EngineHarness first;
        EXPECT_EQ(first.engine().Service<Pools>(), nullptr);
        first.engine().SetService(std::make_unique<Pools>(&journal));
        first.engine().SetService(std::make_unique<Tweens>(&journal));
        // Finds the Pools set above instead of adding another, so the 3 can be read back through
        // Service.
        first.engine().GetOrAddService<Pools>().taken = 3;
        EXPECT_EQ(first.engine().Service<Pools>()->taken, 3);
        first.engine().CreateObject("User")->AddComponent<PoolUser>(&journal);
        {
            EngineHarness second;
            EXPECT_EQ(second.engine().Service<Pools>(), nullptr);
            EXPECT_EQ(second.engine().GetOrAddService<Pools>().taken, 0);
        }
        // Replacing a service releases the old one at once.
        first.engine().SetService(std::make_unique<Pools>(&journal, "old pools"));
        journal.clear();
        first.engine().SetService(std::make_unique<Pools>(&journal, "new pools"));
        EXPECT_EQ(journal, std::vector<std::string>{"old pools gone"});
        journal.clear();
    }
    // Pools was first set before Tweens, yet it goes first here: replacing it made it the newest
    // service.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"user saw pools", "new pools gone", "tweens gone"}));
}

}  // namespace
}  // namespace tumblix::test
