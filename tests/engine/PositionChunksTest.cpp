// The chunked position lists of the parallel scan: lists appended to in
// turn, across chunks of every size and many blocks, give back exactly their
// positions in order; a moved store keeps them, a released one is reusable.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "engine/PositionChunks.h"

namespace quillary {
namespace {

std::vector<int32_t> Read(const PositionChunks& chunks, const PositionChunks::List& list) {
  std::vector<int32_t> out;
  chunks.ForEachRun(
      list, [&out](const int32_t* data, size_t n) { out.insert(out.end(), data, data + n); });
  return out;
}

TEST(PositionChunks, InterleavedListsComeBackInOrder) {
  std::mt19937 rng(3);
  // One list of most of the positions (chunks at their largest), a few of
  // middling length and many short ones: about four blocks in all.
  std::discrete_distribution<size_t> pick({60, 10, 10, 10, 10});
  std::uniform_int_distribution<size_t> shortOne(5, 404);
  std::vector<PositionChunks::List> lists(405);
  std::vector<std::vector<int32_t>> expected(lists.size());
  PositionChunks chunks;
  for (int32_t position = 1; position <= 250000; ++position) {
    size_t k = pick(rng);
    if (k == 4) k = shortOne(rng);
    chunks.Append(lists[k], position);
    expected[k].push_back(position);
  }
  PositionChunks moved = std::move(chunks);
  for (size_t k = 0; k < lists.size(); ++k) {
    ASSERT_EQ(lists[k].count, expected[k].size()) << k;
    ASSERT_EQ(Read(moved, lists[k]), expected[k]) << k;
  }
  moved.Release();
  PositionChunks::List again;
  for (int32_t position = 7; position < 5000; position += 7) moved.Append(again, position);
  const std::vector<int32_t> back = Read(moved, again);
  ASSERT_EQ(back.size(), 714u);
  EXPECT_EQ(back.front(), 7);
  EXPECT_EQ(back.back(), 4998);
}

}  // namespace
}  // namespace quillary
