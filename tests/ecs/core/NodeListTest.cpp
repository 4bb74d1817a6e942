/*
 * Checks the linked list of nodes: adding and removing, walks that outlast changes, two sorts and
 * swapping. Keyed builds a list from a line of words and labels() turns it back into one, testing
 * the links as it goes, so a test can be stated as an input and an output string. The sort tests
 * also compare with the standard library's stable sort, count comparisons, and let the compare
 * function throw or remove nodes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "ecs/Fixture.h"
#include "ecs/core/NodeList.h"
#include "lang/Error.h"

using ecs::core::Node;
using ecs::core::NodeList;
using fixture::KeyNode;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// A list of KeyNodes from "2 1a 1b": the number is the key, the whole word the label.
struct Keyed {
    explicit Keyed(const std::string& words) {
        std::istringstream in(words);
        for (std::string word; in >> word;) {
            auto node = lang::make<KeyNode>();
            // std::stoi reads the leading digits and ignores the rest, so "1a" and "1b" both get
            // key 1 while their labels tell them apart.
            node->key = std::stoi(word);
            node->label = word;
            nodes.push_back(node);
            list.add(node);
        }
    }

    // Labels from head to tail; checks the backward links and head/tail on the way.
    std::string labels() const {
        std::string text;
        const Node* previous = nullptr;
        for (Node* node = list.head.get(); node; node = node->next.get()) {
            EXPECT_EQ(node->previous, previous) << static_cast<KeyNode*>(node)->label;
            text += (text.empty() ? "" : " ") + static_cast<KeyNode*>(node)->label;
            previous = node;
        }
        // For an empty list previous is still null here, so tail must be null too.
        EXPECT_EQ(list.tail, previous);
        return text;
    }

    // The index counts words of the input, not places in the list, so it names the same node after
    // a sort, swap or removal.
    KeyNode& at(size_t index) { return *nodes[index]; }

    // A negative result puts a first and zero is a tie. The function writes to this object's
    // counter, so it must not be used after the Keyed is gone.
    NodeList::Compare byKey() {
        return NodeList::Compare::fromCallable([this](Node* a, Node* b) {
            ++comparisons;
            return static_cast<KeyNode*>(a)->key - static_cast<KeyNode*>(b)->key;
        });
    }

    NodeList list;
    std::vector<lang::Ref<KeyNode>> nodes;
    int comparisons = 0;
};

// A plain function pointer cannot carry a reference to a counter, so this count is global and must
// be reset before a sort whose comparisons are checked.
int plainComparisons = 0;

// The same order as Keyed::byKey, as a plain function, which mergeSort calls by its own path.
int32_t byKeyPlain(Node* a, Node* b) {
    ++plainComparisons;
    return static_cast<KeyNode*>(a)->key - static_cast<KeyNode*>(b)->key;
}

} // namespace

TEST(NodeList, AddAndRemoveRelinkTheNeighboursAndTellTheListeners) {
    Keyed keyed("");
    std::string events;
    keyed.list.nodeAdded.add(ecs::signals::Signal1<Node*>::Listener::fromCallable([&](Node* node) {
        // The mark would show that the signal came before the node was linked in as the tail.
        events += "+" + static_cast<KeyNode*>(node)->label + (keyed.list.tail == node ? "" : "(unlinked)");
    }));
    keyed.list.nodeRemoved.add(ecs::signals::Signal1<Node*>::Listener::fromCallable(
        [&](Node* node) { events += "-" + static_cast<KeyNode*>(node)->label; }));

    auto only = lang::make<KeyNode>();
    only->label = "x";
    keyed.list.add(only);
    EXPECT_EQ(keyed.list.head, only);
    EXPECT_EQ(only->previous, nullptr);
    EXPECT_EQ(only->next, nullptr);
    keyed.list.remove(only.get());
    EXPECT_TRUE(keyed.list.get_empty());
    EXPECT_EQ(keyed.list.tail, nullptr);
    EXPECT_EQ(events, "+x-x");

    Keyed three("1 2 3");
    three.list.remove(&three.at(1));
    EXPECT_EQ(three.labels(), "1 3");
    EXPECT_EQ(three.at(1).previous, &three.at(0)); // the removed node keeps its links
    EXPECT_EQ(three.at(1).next.get(), &three.at(2));
}

TEST(NodeList, AWalkGoesOnPastTheNodeItStandsOnWhenThatNodeIsRemoved) {
    Keyed keyed("1 2 3 4");
    std::string walked;
    for (auto walk = keyed.list.iterator(); walk.hasNext();) {
        auto* node = static_cast<KeyNode*>(walk.next());
        walked += node->label;
        if (node->key == 2) {
            // Index 2 is the word "3". It goes while node 2 is still linked, so 2's link is moved
            // on to 4, and node 2 keeps that link when it leaves in turn. With the appended 5 the
            // walk gives "1245".
            keyed.list.remove(&keyed.at(2)); // the next node: skipped
            keyed.list.remove(node);         // the current one: the walk goes on through its link
            keyed.list.add(keyed.nodes.emplace_back(lang::make<KeyNode>())); // appended: reached
            keyed.nodes.back()->label = "5";
        }
    }
    EXPECT_EQ(walked, "1245");
    EXPECT_FALSE(NodeList().iterator().hasNext());
}

TEST(NodeList, NodesThatOnlyTheListHeldStayWholeUntilTheWalksOverThemEnd) {
    auto list = lang::make<NodeList>();
    auto entity = lang::make<ecs::core::Entity>();
    for (const char* label : {"1", "2", "3"}) {
        auto node = lang::make<KeyNode>();
        node->label = label;
        // The nodes share one entity, so its reference count tells how many of them still exist.
        node->entity = entity;
        list->add(node);
    }
    std::string walked;
    {
        auto walk = list->iterator();
        // The copy is never advanced, and still has to give up its hold on the list when the block
        // ends.
        auto copy = walk; // a second open walk over the same list
        Node* first = walk.next();
        list->remove(first); // now held by nothing but the list's keeping
        list = nullptr;      // and the list by nothing but the walks
        // Starts at the node already removed, to read it after it left the list; "!" would mark a
        // node that lost its entity.
        for (Node* node = first; node; node = walk.next()) {
            walked += static_cast<KeyNode*>(node)->label + (node->entity ? "" : "!");
        }
        // One reference is the local variable and three are the nodes'.
        EXPECT_EQ(entity->refCount(), 4); // the removed node still holds it
    }
    EXPECT_EQ(walked, "123");
    EXPECT_EQ(entity->refCount(), 1); // the walks ended: the list and its nodes are gone
}

TEST(NodeList, RemoveAllTakesNodesOutFromTheHeadAndClearsTheirLinks) {
    Keyed keyed("1 2 3");
    std::string events;
    keyed.list.nodeRemoved.add(ecs::signals::Signal1<Node*>::Listener::fromCallable([&](Node* node) {
        auto* removed = static_cast<KeyNode*>(node);
        // By the time of the signal the list has moved on from the node and the node's own links
        // are null, whereas remove leaves them set. A "!" in events would mark a failure of
        // either.
        bool headMoved = keyed.list.head.get() != node;
        bool cleared = !node->next && !node->previous;
        events += removed->label + (headMoved && cleared ? "" : "!");
    }));
    keyed.list.removeAll();
    EXPECT_EQ(events, "123");
    EXPECT_EQ(keyed.list.head, nullptr);
    EXPECT_EQ(keyed.list.tail, nullptr);
}

TEST(NodeList, SortsGiveTheirDefinedOrders) {
    enum class Sort { Insertion, Merge };
    struct Row {
        Sort sort;
        const char* input;
        const char* output;
        int comparisons; // -1: not checked
    };
    // Insertion sort keeps ties in order; merge sort has a fixed order of its own. There "1a 1b 0
    // 1c" gives "0 1c 1a 1b": the later 1c passes the other two, which stay in order between
    // themselves. The sorted rows cost one comparison fewer than they have nodes: 3 for four, 2
    // for three.
    const Row rows[] = {
        {Sort::Insertion, "", "", 0},
        {Sort::Insertion, "1", "1", 0},
        {Sort::Insertion, "2 1a 1b", "1a 1b 2", -1},
        {Sort::Insertion, "1 2 3 4", "1 2 3 4", 3},
        {Sort::Insertion, "3 1a 2 1b 0", "0 1a 1b 2 3", -1},
        {Sort::Merge, "", "", 0},
        {Sort::Merge, "1", "1", 0},
        {Sort::Merge, "1a 0 1b", "0 1b 1a", -1},
        {Sort::Merge, "0 1a 1b", "0 1a 1b", 2},
        {Sort::Merge, "3 2 1", "1 2 3", -1},
        {Sort::Merge, "1a 1b 0 1c", "0 1c 1a 1b", -1},
        {Sort::Merge, "5 4 3 2 1", "1 2 3 4 5", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.sort == Sort::Merge ? "merge " : "insertion ") + row.input);
        Keyed keyed(row.input);
        if (row.sort == Sort::Merge) {
            keyed.list.mergeSort(keyed.byKey());
        } else {
            keyed.list.insertionSort(keyed.byKey());
        }
        EXPECT_EQ(keyed.labels(), row.output);
        if (row.comparisons >= 0) {
            EXPECT_EQ(keyed.comparisons, row.comparisons);
        }
    }
}

TEST(NodeList, RandomListsComeOutSortedAndInsertionSortKeepsTiesInOrder) {
    // The fixed seed gives the same lists in each run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 205; ++round) {
        std::string words;
        // The last rounds are long enough for many hundreds of runs.
        int size = static_cast<int>(round < 200 ? random() % 40 : 1000 + random() % 1000);
        // Eight keys make for many ties, and the running number makes each label unique: "3_12"
        // has key 3.
        for (int i = 0; i < size; ++i) {
            words += std::to_string(random() % 8) + "_" + std::to_string(i) + " ";
        }
        std::vector<std::pair<int, std::string>> expected;
        for (std::istringstream in(words); !in.eof();) {
            std::string word;
            // The words end in a space, so the end of input is seen only by a read that fails;
            // without this check an empty word would go to std::stoi, which throws.
            if (in >> word) {
                expected.emplace_back(std::stoi(word), word);
            }
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string stable;
        for (const auto& [key, label] : expected) {
            stable += (stable.empty() ? "" : " ") + label;
        }

        Keyed insertion(words);
        insertion.list.insertionSort(insertion.byKey());
        ASSERT_EQ(insertion.labels(), stable) << words;

        Keyed merged(words);
        merged.list.mergeSort(merged.byKey());
        std::string keys;
        std::string expectedKeys;
        // Merge sort may reorder ties, so only the keys are compared with the stable result. Keys
        // are one digit long, which keeps the joined string unambiguous.
        for (Node* node = merged.list.head.get(); node; node = node->next.get()) {
            keys += std::to_string(static_cast<KeyNode*>(node)->key);
        }
        for (const auto& [key, label] : expected) {
            expectedKeys += std::to_string(key);
        }
        ASSERT_EQ(keys, expectedKeys) << words;
        const std::string mergedLabels = merged.labels(); // links consistent both ways

        // Through a plain function: the same comparisons, so the same order of ties.
        Keyed plain(words);
        plainComparisons = 0;
        plain.list.mergeSort(&byKeyPlain);
        ASSERT_EQ(plain.labels(), mergedLabels) << words;
        ASSERT_EQ(plainComparisons, merged.comparisons) << words;
    }
}

TEST(NodeList, SortErrorsLoseNoNode) {
    Keyed empty("");
    empty.list.mergeSort(nullptr); // nothing to compare: no error
    Keyed two("2 1");
    EXPECT_THAT([&] { two.list.insertionSort(nullptr); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
    EXPECT_THAT([&] { two.list.mergeSort(nullptr); }, ThrowsMessage<lang::Error>(StrEq("Null Function Pointer")));
    EXPECT_EQ(two.labels(), "2 1");

    for (int failAt = 1; failAt < 30; ++failAt) {
        SCOPED_TRACE(failAt);
        Keyed keyed("5 3 8 1 9 2 7 4 6 0");
        int calls = 0;
        auto failing = NodeList::Compare::fromCallable([&](Node* a, Node* b) {
            if (++calls == failAt) {
                throw lang::Error("compare failed");
            }
            return static_cast<KeyNode*>(a)->key - static_cast<KeyNode*>(b)->key;
        });
        try {
            // If the sort needs fewer than failAt comparisons it simply finishes, and the checks
            // below apply to that case too.
            keyed.list.mergeSort(failing);
        } catch (const lang::Error&) {
        }
        std::string labels = keyed.labels();
        std::string sortedLabels;
        std::istringstream in(labels);
        std::vector<int> keys;
        for (int key; in >> key;) {
            keys.push_back(key);
        }
        // The order after a failure is left open, so only the set of keys counts: none lost, none
        // doubled. labels() has already tested the links.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

// A compare function that takes a node out mid-sort: the list stays whole and consistent, and the
// node it took out (owned by nothing else) is not touched after it goes.
TEST(NodeList, MergeSortSurvivesACompareThatChangesTheList) {
    for (int removeAt = 1; removeAt < 30; ++removeAt) {
        SCOPED_TRACE(removeAt);
        Keyed keyed("5 3 8 1 9 2 7 4 6 0");
        // From here on at() has nothing to index; the nodes can be reached only through the list.
        keyed.nodes.clear(); // the list is the nodes' only owner
        int calls = 0;
        // Stays -1 when the sort ends before call number removeAt; then all ten keys are expected.
        int removedKey = -1;
        auto removing = NodeList::Compare::fromCallable([&](Node* a, Node* b) {
            if (++calls == removeAt) {
                removedKey = static_cast<KeyNode*>(b)->key;
                keyed.list.remove(b);
            }
            return static_cast<KeyNode*>(a)->key - static_cast<KeyNode*>(b)->key;
        });
        keyed.list.mergeSort(removing);
        std::istringstream in(keyed.labels());
        std::vector<int> keys;
        for (int key; in >> key;) {
            keys.push_back(key);
        }
        // Only which keys remain is compared, not the order the sort left them in.
        std::sort(keys.begin(), keys.end());
        std::vector<int> expected;
        for (int key = 0; key < 10; ++key) {
            if (key != removedKey) {
                expected.push_back(key);
            }
        }
        EXPECT_EQ(keys, expected);
    }
}

TEST(NodeList, SwapExchangesPlacesInEveryArrangement) {
    struct Row {
        const char* input;
        size_t first;
        size_t second;
        const char* output;
    };
    // Adjacent nodes point at each other, so a plain exchange of links would make a node point at
    // itself; hence the rows with both argument orders. Rows with the head or tail also need the
    // list's own ends moved, which labels() tests.
    const Row rows[] = {
        {"1 2 3 4", 1, 2, "1 3 2 4"}, // adjacent, in order
        {"1 2 3 4", 2, 1, "1 3 2 4"}, // adjacent, reversed
        {"1 2 3 4", 0, 2, "3 2 1 4"}, // apart, with the head
        {"1 2 3 4", 0, 3, "4 2 3 1"}, // head and tail
        {"1 2", 0, 1, "2 1"},         // head and tail, adjacent
        {"1 2", 1, 0, "2 1"},         {"1 2 3 4 5", 3, 1, "1 4 3 2 5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.input) + " " + std::to_string(row.first) + "<->" + std::to_string(row.second));
        Keyed keyed(row.input);
        keyed.list.swap(&keyed.at(row.first), &keyed.at(row.second));
        EXPECT_EQ(keyed.labels(), row.output);
    }
}
