#include "engine/render/LruCache.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace Quenbrook {
namespace {

TEST(RenderLruCache, EvictsTheLeastRecentlyUsedOnceOverCountOrCost) {
    LruCache<std::string, int> cache(3, 100);
    cache.Put("a", 1, 10);
    cache.Put("b", 2, 10);
    cache.Put("c", 3, 10);
    ASSERT_NE(cache.Get("a"), nullptr); // "a" is now the most recent
    cache.Put("d", 4, 10);
    EXPECT_EQ(cache.Get("b"), nullptr);
    EXPECT_EQ(*cache.Get("a"), 1);
    EXPECT_EQ(cache.Size(), 3u);

    cache.Put("big", 5, 90); // over the cost budget: the oldest go until it fits
    EXPECT_LE(cache.Cost(), 100u);
    EXPECT_NE(cache.Get("big"), nullptr);
    EXPECT_EQ(cache.Get("c"), nullptr);

    cache.Put("huge", 6, 500); // alone over budget, it still stays
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(*cache.Get("huge"), 6);

    cache.Put("huge", 7, 5); // replacing keeps one entry and its new cost
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Cost(), 5u);
    EXPECT_EQ(*cache.Get("huge"), 7);
}

TEST(RenderLruCache, DestroysWhatItEvicts) {
    auto watched = std::make_shared<int>(1);
    std::weak_ptr<int> watch = watched;
    LruCache<int, std::shared_ptr<int>> cache(1, 100);
    cache.Put(1, std::move(watched), 1);
    cache.Put(2, std::make_shared<int>(2), 1);
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace Quenbrook
