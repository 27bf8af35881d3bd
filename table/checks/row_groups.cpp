#include "row_groups.h"

#include <algorithm>

namespace parlex {

void RowGroups::Reset(int rows) {
    const auto count = static_cast<std::size_t>(std::max(rows, 0));
    groupOf_.assign(count, -1);
    value_.assign(count, 0);
    next_.assign(count, -1);
    previous_.assign(count, -1);
    groups_.clear();
    slotHashes_.assign(1024, 0);
    slotGroups_.assign(1024, -1);
}

int RowGroups::FindOrAddGroup(std::uint64_t hash) {
    if (2 * (groups_.size() + 1) > slotGroups_.size()) {
        std::vector<std::uint64_t> hashes(2 * slotHashes_.size(), 0);
        std::vector<int> indexes(2 * slotGroups_.size(), -1);
        const std::size_t mask = indexes.size() - 1;
        for (std::size_t slot = 0; slot < slotGroups_.size(); ++slot) {
            if (slotGroups_[slot] < 0) continue;
            std::size_t at = slotHashes_[slot] & mask;
            while (indexes[at] >= 0) at = (at + 1) & mask;
            hashes[at] = slotHashes_[slot];
            indexes[at] = slotGroups_[slot];
        }
        slotHashes_.swap(hashes);
        slotGroups_.swap(indexes);
    }
    const std::size_t mask = slotGroups_.size() - 1;
    std::size_t at = hash & mask;
    while (slotGroups_[at] >= 0) {
        if (slotHashes_[at] == hash) return slotGroups_[at];
        at = (at + 1) & mask;
    }
    slotHashes_[at] = hash;
    slotGroups_[at] = static_cast<int>(groups_.size());
    groups_.emplace_back();
    return slotGroups_[at];
}

void RowGroups::Link(int row, int index) {
    Group& group = groups_[static_cast<std::size_t>(index)];
    const auto r = static_cast<std::size_t>(row);
    groupOf_[r] = index;
    ++group.size;
    int after = group.tail;
    while (after >= 0 && after > row) after = previous_[static_cast<std::size_t>(after)];
    const int before = after >= 0 ? next_[static_cast<std::size_t>(after)] : group.head;
    previous_[r] = after;
    next_[r] = before;
    (after >= 0 ? next_[static_cast<std::size_t>(after)] : group.head) = row;
    (before >= 0 ? previous_[static_cast<std::size_t>(before)] : group.tail) = row;
}

void RowGroups::Unlink(int row) {
    const auto r = static_cast<std::size_t>(row);
    Group& group = groups_[static_cast<std::size_t>(groupOf_[r])];
    (previous_[r] >= 0 ? next_[static_cast<std::size_t>(previous_[r])] : group.head) = next_[r];
    (next_[r] >= 0 ? previous_[static_cast<std::size_t>(next_[r])] : group.tail) = previous_[r];
    --group.size;
    groupOf_[r] = -1;
    next_[r] = previous_[r] = -1;
    Summarise(group);
}

void RowGroups::Summarise(Group& group) const {
    group.firstCount = 0;
    for (int row = group.head; row >= 0 && group.firstCount < group.firsts.size(); row = next_[static_cast<std::size_t>(row)]) {
        const std::uint64_t value = value_[static_cast<std::size_t>(row)];
        const auto end = group.firsts.begin() + group.firstCount;
        if (std::none_of(group.firsts.begin(), end, [&](int first) { return value_[static_cast<std::size_t>(first)] == value; }))
            group.firsts[group.firstCount++] = row;
    }
}

void RowGroups::Place(int row, std::optional<Member> member) {
    if (row < 0 || static_cast<std::size_t>(row) >= groupOf_.size()) return;
    const auto r = static_cast<std::size_t>(row);
    if (groupOf_[r] >= 0) Unlink(row);
    if (!member) return;
    value_[r] = member->value;
    const int index = FindOrAddGroup(member->group);
    Link(row, index);
    Group& group = groups_[static_cast<std::size_t>(index)];
    // A row appended with a value the summary holds, or after it is full, changes nothing.
    const auto end = group.firsts.begin() + group.firstCount;
    if (group.tail == row && (group.firstCount == group.firsts.size() ||
                              std::any_of(group.firsts.begin(), end, [&](int first) {
                                  return value_[static_cast<std::size_t>(first)] == member->value;
                              })))
        return;
    if (group.tail == row) group.firsts[group.firstCount++] = row;
    else Summarise(group);
}

void RowGroups::Others(int row, std::vector<int>& out) const {
    out.clear();
    if (row < 0 || static_cast<std::size_t>(row) >= groupOf_.size() || groupOf_[static_cast<std::size_t>(row)] < 0) return;
    const Group& group = groups_[static_cast<std::size_t>(groupOf_[static_cast<std::size_t>(row)])];
    const std::uint64_t own = value_[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < group.firstCount && out.size() < kNamed; ++i)
        if (value_[static_cast<std::size_t>(group.firsts[i])] != own) out.push_back(group.firsts[i]);
}

void RowGroups::ForEachInGroup(int row, const std::function<void(int)>& visit) const {
    if (row < 0 || static_cast<std::size_t>(row) >= groupOf_.size() || groupOf_[static_cast<std::size_t>(row)] < 0) return;
    for (int at = groups_[static_cast<std::size_t>(groupOf_[static_cast<std::size_t>(row)])].head; at >= 0;
         at = next_[static_cast<std::size_t>(at)])
        visit(at);
}

}  // namespace parlex
