/*
 * Sorts rows into groups by a 64-bit hash and tells, for a row, which others in its group hold a
 * different value. The groups are spread over shares, each with its own open-addressed hash table,
 * so that many rows can be placed in parallel. A group is a doubly linked list in row order, with
 * links kept in vectors indexed by row, plus a short summary of the first row of each different
 * value. Reset must come before any placing; each later change keeps list and summary in step, so
 * queries need not walk the group.
 */
#include "row_groups.h"

#include <algorithm>

#include "parallel.h"

namespace parlex {

// Takes all rows out of their groups; -1 stands for no group and for the end of a list. Each share
// gets its first slots here, as FindOrAddGroup grows a table by doubling and could not start from
// none.
void RowGroups::Reset(int rows) {
    const auto count = static_cast<std::size_t>(std::max(rows, 0));
    groupOf_.assign(count, -1);
    shareOf_.assign(count, 0);
    value_.assign(count, 0);
    next_.assign(count, -1);
    previous_.assign(count, -1);
    shares_.assign(std::size_t{1} << kShareBits, Share{});
    for (Share& share : shares_) Presize(share, 0);
}

// Room for `groups` groups in a share that has none yet: rows placed into them lay the slots
// out no more.
void RowGroups::Presize(Share& share, std::size_t groups) {
    // The slot count is a power of two, so that a mask can wrap positions, and at least twice the
    // groups: 100 groups need 202, which gives 256.
    std::size_t slots = 64;
    while (slots < 2 * groups + 2) slots *= 2;
    // A share that has groups is left alone, since clearing its slots would lose them.
    if (slots <= share.slotGroups.size() || !share.groups.empty()) return;
    share.slotHashes.assign(slots, 0);
    share.slotGroups.assign(slots, -1);
    share.groups.reserve(groups);
}

// Returns an index and not a reference, as adding a group may move the others. Groups are not
// removed when their last row leaves, so a probe can stop at the first free slot.
int RowGroups::FindOrAddGroup(Share& share, std::uint64_t hash) {
    // At most half of the slots are used, which also ensures that the probes below end: with 64
    // slots and 32 groups, the next call doubles them to 128.
    if (2 * (share.groups.size() + 1) > share.slotGroups.size()) {
        std::vector<std::uint64_t> hashes(2 * share.slotHashes.size(), 0);
        std::vector<int> indexes(2 * share.slotGroups.size(), -1);
        const std::size_t mask = indexes.size() - 1;
        for (std::size_t slot = 0; slot < share.slotGroups.size(); ++slot) {
            if (share.slotGroups[slot] < 0) continue;
            std::size_t at = share.slotHashes[slot] & mask;
            while (indexes[at] >= 0) at = (at + 1) & mask;
            hashes[at] = share.slotHashes[slot];
            indexes[at] = share.slotGroups[slot];
        }
        share.slotHashes.swap(hashes);
        share.slotGroups.swap(indexes);
    }
    const std::size_t mask = share.slotGroups.size() - 1;
    std::size_t at = hash & mask;
    // A free slot is known by its group index of -1, so a hash of 0 is as good as any other.
    while (share.slotGroups[at] >= 0) {
        if (share.slotHashes[at] == hash) return share.slotGroups[at];
        at = (at + 1) & mask;
    }
    share.slotHashes[at] = hash;
    share.slotGroups[at] = static_cast<int>(share.groups.size());
    share.groups.emplace_back();
    return share.slotGroups[at];
}

RowGroups::Group& RowGroups::GroupOf(int row) {
    const auto r = static_cast<std::size_t>(row);
    return shares_[shareOf_[r]].groups[static_cast<std::size_t>(groupOf_[r])];
}

const RowGroups::Group* RowGroups::GroupOfOrNull(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= groupOf_.size()) return nullptr;
    const auto r = static_cast<std::size_t>(row);
    if (groupOf_[r] < 0) return nullptr;
    return &shares_[shareOf_[r]].groups[static_cast<std::size_t>(groupOf_[r])];
}

// The row must not be in a list yet. The search runs back from the tail, so appending in row order
// takes one comparison. Putting 7 into 2, 5, 9 stops at 5 and links 7 between 5 and 9.
void RowGroups::Link(int row, Group& group) {
    const auto r = static_cast<std::size_t>(row);
    ++group.size;
    int after = group.tail;
    while (after >= 0 && after > row) after = previous_[static_cast<std::size_t>(after)];
    const int before = after >= 0 ? next_[static_cast<std::size_t>(after)] : group.head;
    previous_[r] = after;
    next_[r] = before;
    (after >= 0 ? next_[static_cast<std::size_t>(after)] : group.head) = row;
    (before >= 0 ? previous_[static_cast<std::size_t>(before)] : group.tail) = row;
}

// The row must be in a group. Its neighbours, or the group's head and tail, are joined before its
// own links are cleared.
void RowGroups::Unlink(int row) {
    const auto r = static_cast<std::size_t>(row);
    Group& group = GroupOf(row);
    (previous_[r] >= 0 ? next_[static_cast<std::size_t>(previous_[r])] : group.head) = next_[r];
    (next_[r] >= 0 ? previous_[static_cast<std::size_t>(next_[r])] : group.tail) = previous_[r];
    --group.size;
    groupOf_[r] = -1;
    next_[r] = previous_[r] = -1;
    // The row may have stood for its value in the summary, so another row with that value has to
    // take its place.
    Summarise(group);
}

// Rows 1 to 4 with values A, A, B, A give the firsts 1 and 3. The walk stops once the summary is
// full.
void RowGroups::Summarise(Group& group) const {
    group.firstCount = 0;
    for (int row = group.head; row >= 0 && group.firstCount < group.firsts.size(); row = next_[static_cast<std::size_t>(row)]) {
        const std::uint64_t value = value_[static_cast<std::size_t>(row)];
        const auto end = group.firsts.begin() + group.firstCount;
        if (std::none_of(group.firsts.begin(), end, [&](int first) { return value_[static_cast<std::size_t>(first)] == value; }))
            group.firsts[group.firstCount++] = row;
    }
}

void RowGroups::PlaceInShare(int row, const Member& member) {
    const auto r = static_cast<std::size_t>(row);
    // The value must be stored before the summary is updated, which compares rows by it.
    value_[r] = member.value;
    shareOf_[r] = ShareOf(member.group);
    Share& share = shares_[shareOf_[r]];
    groupOf_[r] = FindOrAddGroup(share, member.group);
    Group& group = share.groups[static_cast<std::size_t>(groupOf_[r])];
    Link(row, group);
    // A row appended with a value the summary holds, or after it is full, changes nothing.
    const auto end = group.firsts.begin() + group.firstCount;
    if (group.tail == row && (group.firstCount == group.firsts.size() ||
                              std::any_of(group.firsts.begin(), end, [&](int first) {
                                  return value_[static_cast<std::size_t>(first)] == member.value;
                              })))
        return;
    // A new value at the tail keeps the summary in row order. A row put in earlier may replace
    // one: with firsts 4 (A) and 6 (B), row 2 with A makes them 2 and 6.
    if (group.tail == row) group.firsts[group.firstCount++] = row;
    else Summarise(group);
}

void RowGroups::Place(int row, std::optional<Member> member) {
    if (row < 0 || static_cast<std::size_t>(row) >= groupOf_.size()) return;
    // A row has one pair of links per grouping, so it must leave its old list first. Without a
    // member it stays out of any group.
    if (groupOf_[static_cast<std::size_t>(row)] >= 0) Unlink(row);
    if (member) PlaceInShare(row, *member);
}

// Each share's rows are placed by one thread, in row order, into slots made for all of them
// at once; the rows of different shares are different elements of the per-row vectors.
void RowGroups::PlaceAll(int firstRow, const std::vector<std::optional<Member>>& members) {
    std::vector<std::vector<int>> byShare(shares_.size());
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i]) byShare[ShareOf(members[i]->group)].push_back(static_cast<int>(i));
    ParallelFor(shares_.size(), [&](std::size_t share) {
        Presize(shares_[share], byShare[share].size());
        for (const int i : byShare[share]) PlaceInShare(firstRow + i, *members[static_cast<std::size_t>(i)]);
    });
}

// Reads only the summary. With firsts 3 (A), 8 (B) and 12 (C), any row with value B gets 3 and 12;
// a group with a single value gives nothing.
void RowGroups::Others(int row, std::vector<int>& out) const {
    out.clear();
    const Group* group = GroupOfOrNull(row);
    if (!group) return;
    const std::uint64_t own = value_[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < group->firstCount && out.size() < kNamed; ++i)
        if (value_[static_cast<std::size_t>(group->firsts[i])] != own) out.push_back(group->firsts[i]);
}

// Visits the row itself too. The next link is read after the visit, so `visit` must not place rows
// in this grouping.
void RowGroups::ForEachInGroup(int row, const std::function<void(int)>& visit) const {
    const Group* group = GroupOfOrNull(row);
    if (!group) return;
    for (int at = group->head; at >= 0; at = next_[static_cast<std::size_t>(at)]) visit(at);
}

}  // namespace parlex
