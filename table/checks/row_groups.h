#pragma once
// Rows gathered by what they share, for the checks that compare rows with one another: each
// row of a group has a value, and learns the first rows of its group whose value differs
// from its own. Groups and values are 64-bit keyed hashes of texts (key_hash.h), so two texts
// are taken for one only by a chance of about one in 10^7 for a million texts, and no choice
// of texts can make them collide on purpose. Placing a row and looking up its group take
// constant time (a group's rows are kept in row order, so a row placed below the group's last
// walks the group), which keeps a whole table's checks linear in its rows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace parlex {

class RowGroups {
public:
    // At most this many other rows are named for a row.
    static constexpr std::size_t kNamed = 3;
    struct Member {
        std::uint64_t group;
        std::uint64_t value;
    };

    // `rows` rows, none in a group.
    void Reset(int rows);
    // Place(firstRow + i, members[i]) for every i, on several threads at once, into a Reset
    // object: what a whole table's check does.
    void PlaceAll(int firstRow, const std::vector<std::optional<Member>>& members);
    // Takes `row` out of its group, if any, and puts it into member->group with that value.
    // Rows of the group whose Others may change are those of ForEachInGroup before and after.
    void Place(int row, std::optional<Member> member);
    // Up to kNamed rows of the group of `row` whose values differ from its own, one for each
    // value (its first row), in row order. Empty for a row in no group.
    void Others(int row, std::vector<int>& out) const;
    // Every row of the group of `row`, `row` included, in row order; nothing for a row in none.
    void ForEachInGroup(int row, const std::function<void(int)>& visit) const;

private:
    struct Group {
        int head = -1;
        int tail = -1;
        int size = 0;
        std::array<int, kNamed + 1> firsts{};  // the first row of each of the first values
        std::uint8_t firstCount = 0;
    };

    // The groups are shared out by the top bits of their hashes, so that rows of different
    // shares can be placed at once. The hashes are random already, so their low bits pick the
    // slot of a share's open addressing from a group's hash to its index in `groups`.
    static constexpr unsigned kShareBits = 4;
    struct Share {
        std::vector<Group> groups;
        std::vector<std::uint64_t> slotHashes;
        std::vector<int> slotGroups;  // -1 for an empty slot
    };
    static std::uint8_t ShareOf(std::uint64_t hash) { return static_cast<std::uint8_t>(hash >> (64 - kShareBits)); }

    void PlaceInShare(int row, const Member& member);
    Group& GroupOf(int row);
    const Group* GroupOfOrNull(int row) const;
    static int FindOrAddGroup(Share& share, std::uint64_t hash);
    void Link(int row, Group& group);
    void Unlink(int row);
    void Summarise(Group& group) const;

    static void Presize(Share& share, std::size_t groups);

    std::vector<int> groupOf_;  // by row: index in its share's groups, -1 for none
    std::vector<std::uint8_t> shareOf_;  // by row, of a row in a group
    std::vector<std::uint64_t> value_;
    std::vector<int> next_;
    std::vector<int> previous_;
    std::vector<Share> shares_;
};

}  // namespace parlex
