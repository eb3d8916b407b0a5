// Types, symbols and symbol lists: insertion and its duplicate check, an
// emptied list taking new symbols, local names hiding globals, alignment,
// and the name index that must answer as a walk of the list would, also for
// very long lists, lists emptied and filled again, and copied types.
#include "source_fixture.h"

#include <cstring>
#include <type_traits>

#include "declarations/local_functions.h"
#include "declarations/symbol_index.h"
#include "driver/pools.h"

namespace {

class Symbols : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        open_source("\n");  // a line, so that error codes can be listed
    }

    static Symbol* named(const std::string& name, int value = 0) {
        return new_symbol(save_string(name.c_str()), SC_GLOBAL, value, int_type);
    }

    static std::vector<std::string> names(const SymbolList& list) {
        std::vector<std::string> out;
        for (Symbol* s = list.head(); s; s = s->next) out.push_back(s->name);
        return out;
    }
};

TEST_F(Symbols, InsertAppendsAndRefusesARepeatedName) {
    SymbolList list{};
    Symbol* a = named("a", 1);
    Symbol* b = named("b", 2);
    Symbol* again = named("a", 3);
    EXPECT_TRUE(insert_symbol(a, &list));
    EXPECT_TRUE(insert_symbol(b, &list));
    EXPECT_FALSE(insert_symbol(again, &list));
    EXPECT_EQ(error_count, 1);
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.tail(), b);
    EXPECT_EQ(b->next, nullptr);
    EXPECT_EQ(find_in_list("a", &list), a);  // the first stays
    EXPECT_EQ(find_symbol("b", list.head()), b);
    EXPECT_EQ(find_symbol("c", list.head()), nullptr);
    EXPECT_EQ(find_symbol("A", list.head()), nullptr);  // case-sensitive
    EXPECT_EQ(find_symbol("ab", list.head()), nullptr);  // whole text
    empty_symbol_list(&list);
}

TEST_F(Symbols, EmptiedListNeverTouchesItsOldSymbols) {
    SymbolList list{};
    Symbol* old = named("x");
    Symbol* fresh = named("x");
    insert_symbol(old, &list);
    empty_symbol_list(&list);
    EXPECT_EQ(list.head(), nullptr);
    EXPECT_EQ(list.tail(), nullptr);
    EXPECT_TRUE(insert_symbol(fresh, &list));  // the old name is gone
    EXPECT_EQ(list.head(), fresh);
    EXPECT_EQ(list.tail(), fresh);
    EXPECT_EQ(old->next, nullptr);  // never touched
    EXPECT_EQ(error_count, 0);
    empty_symbol_list(&list);
}
TEST_F(Symbols, LocalHidesGlobalUntilTheFunctionEnds) {
    Symbol* global = named("v", 1);
    insert_symbol(global, &global_symbols);
    global_pool_active = 0;
    Symbol* local = named("v", 2);
    EXPECT_TRUE(insert_symbol(local, &local_symbols));  // other table: no error
    EXPECT_EQ(lookup_symbol("v"), local);
    global_pool_active = 1;
    testing::internal::CaptureStdout();
    release_local_pool();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " releasing 2048 bytes local tables.\n");
    EXPECT_EQ(lookup_symbol("v"), global);
    EXPECT_EQ(lookup_symbol("w"), nullptr);
    // Tags live in their own table.
    Symbol* tag = new_symbol(save_string("v"), SC_TYPE, 0, new_type(TY_STRUCT, 0));
    EXPECT_TRUE(insert_symbol(tag, &tag_symbols));
    EXPECT_EQ(lookup_symbol("v"), global);
    EXPECT_EQ(error_count, 0);
}

TEST_F(Symbols, Makers) {
    Type* t = new_type(TY_SHORT, 2);
    EXPECT_EQ(t->kind, TY_SHORT);
    EXPECT_EQ(t->size, 2);
    EXPECT_EQ(t->no_load, 0);
    EXPECT_EQ(t->base, nullptr);
    EXPECT_EQ(t->tag, nullptr);
    EXPECT_EQ(t->members.head(), nullptr);
    char text[] = "name";
    char* copy = save_string(text);
    EXPECT_NE(copy, text);
    EXPECT_STREQ(copy, "name");
    Symbol* s = new_symbol(copy, SC_AUTO, -6, t);
    EXPECT_EQ(s->name, copy);
    EXPECT_EQ(s->storage_class, SC_AUTO);
    EXPECT_EQ(s->value, -6);
    EXPECT_EQ(s->type, t);
    EXPECT_EQ(s->next, nullptr);
    EXPECT_EQ(max(-3, 2), 2);
    EXPECT_EQ(max(5, 5), 5);
}

// Functions returning a plain type share their record; making a shared
// definition a declaration hands out the declared twin and leaves the
// shared definition as it was, while an own record is changed in place.
TEST_F(Symbols, SharedFunctionRecords) {
    Type* long_type = plain_type(TY_LONG);
    Type* defined = function_type(TY_FUNCTION_DEF, long_type);
    EXPECT_EQ(function_type(TY_FUNCTION_DEF, long_type), defined);
    EXPECT_EQ(defined->kind, TY_FUNCTION_DEF);
    EXPECT_EQ(defined->no_load, 1);
    EXPECT_EQ(defined->size, 0);
    EXPECT_EQ(defined->base, long_type);
    Type* declared = declared_function(defined);
    EXPECT_NE(declared, defined);
    EXPECT_EQ(declared, function_type(TY_FUNCTION, long_type));
    EXPECT_EQ(declared->kind, TY_FUNCTION);
    EXPECT_EQ(declared->base, long_type);
    EXPECT_EQ(defined->kind, TY_FUNCTION_DEF);
    EXPECT_NE(function_type(TY_FUNCTION, plain_type(TY_CHAR)), declared);

    Type* pointer = new_type(TY_POINTER, 4);
    pointer->base = long_type;
    Type* own = function_type(TY_FUNCTION_DEF, pointer);
    EXPECT_NE(function_type(TY_FUNCTION_DEF, pointer), own);
    EXPECT_EQ(declared_function(own), own);
    EXPECT_EQ(own->kind, TY_FUNCTION);
    EXPECT_EQ(function_type(TY_FUNCTION, nullptr)->base, nullptr);
}

TEST_F(Symbols, Alignment) {
    auto array_of = [](Type* element) {
        Type* t = new_type(TY_POINTER, 0);
        t->no_load = 1;
        t->base = element;
        return t;
    };
    Type* pointer = new_type(TY_POINTER, 4);
    pointer->base = char_type;
    const std::pair<Type*, int> cases[] = {
        {char_type, 1},
        {new_type(TY_SHORT, 2), 2},
        {int_type, 2},
        {new_type(TY_FLOAT, 4), 2},
        {new_type(TY_DOUBLE, 8), 2},
        {pointer, 2},
        {new_type(TY_UNSIGNED, 4), 2},
        {new_type(TY_STRUCT, 3), 2},
        {new_type(TY_UNION, 1), 2},
        {new_type(TY_ENUM, 2), 2},
        {new_type(TY_FUNCTION, 0), 1},
        {new_type(TY_FUNCTION_DEF, 0), 1},
        {new_type(12, 0), 1},
        {array_of(char_type), 1},
        {array_of(array_of(new_type(TY_SHORT, 2))), 2},
        {array_of(pointer), 2},
        {stdconst, 2},
        {string_type, 1},  // an array of char
    };
    for (auto [type, alignment] : cases) EXPECT_EQ(type_alignment(type), alignment) << type->kind;
}

TEST_F(Symbols, IndexAnswersAsTheWalkForTensOfThousands) {
    const int count = 30000;
    std::vector<Symbol*> made;
    for (int i = 0; i < count; i++) {
        made.push_back(named("g" + std::to_string(i), i));
        ASSERT_TRUE(insert_symbol(made.back(), &global_symbols));
    }
    for (int i = 0; i < count; i += 7) {
        std::string name = "g" + std::to_string(i);
        ASSERT_EQ(find_in_list(name.c_str(), &global_symbols), made[i]);
        ASSERT_EQ(lookup_symbol(name.c_str()), made[i]);
    }
    EXPECT_EQ(find_in_list("g30000", &global_symbols), nullptr);
    EXPECT_EQ(find_in_list("g", &global_symbols), nullptr);
    // Repeats are found through the index too.
    EXPECT_FALSE(insert_symbol(named("g29999"), &global_symbols));
    EXPECT_FALSE(insert_symbol(named("g0"), &global_symbols));
    EXPECT_EQ(error_count, 2);
    // The list keeps the order of insertion.
    int i = 0;
    for (Symbol* s = global_symbols.head(); s; s = s->next, i++) ASSERT_EQ(s, made[i]);
    EXPECT_EQ(i, count);
    EXPECT_TRUE(global_symbols.indexed());
    empty_symbol_list(&global_symbols);
    EXPECT_FALSE(global_symbols.indexed());
    EXPECT_EQ(find_in_list("g5", &global_symbols), nullptr);
    EXPECT_TRUE(insert_symbol(named("g5"), &global_symbols));
}

// A list is changed only by insert_symbol and empty_symbol_list, and a
// record that owns an index cannot be copied.
static_assert(!std::is_copy_constructible_v<SymbolList> && !std::is_copy_assignable_v<SymbolList>);
static_assert(!std::is_copy_assignable_v<Type>);

TEST_F(Symbols, IndexFollowsAListEmptiedAndFilledAgain) {
    SymbolList list{};
    for (int round = 0; round < 2; round++) {
        std::vector<Symbol*> made;
        for (int i = 0; i < 3 * INDEX_THRESHOLD; i++) {
            made.push_back(named("m" + std::to_string(i + round)));
            ASSERT_TRUE(insert_symbol(made.back(), &list));
        }
        ASSERT_TRUE(list.indexed());
        for (int i = 0; i < 3 * INDEX_THRESHOLD; i++)
            EXPECT_EQ(find_in_list(made[i]->name, &list), made[i]);
        EXPECT_FALSE(insert_symbol(named(made.back()->name), &list));
        empty_symbol_list(&list);
        EXPECT_FALSE(list.indexed());
        EXPECT_EQ(find_in_list("m1", &list), nullptr);
    }
    EXPECT_EQ(error_count, 2);
}

// A type made global from a local one (a body's function declaration that
// names a local structure) gets a member list and an index of its own.
TEST_F(Symbols, GlobalCopyOfALocalTypeHasItsOwnMemberIndex) {
    global_pool_active = 0;
    Type* local = new_type(TY_STRUCT, 0);
    for (int i = 0; i < 2 * INDEX_THRESHOLD; i++) insert_symbol(named("f" + std::to_string(i)), &local->members);
    ASSERT_TRUE(local->members.indexed());
    Type* copy = global_type(local);
    global_pool_active = 1;
    ASSERT_NE(copy, local);
    EXPECT_TRUE(copy->members.indexed());
    Symbol* added = named("added");
    EXPECT_TRUE(insert_symbol(added, &copy->members));
    EXPECT_EQ(find_in_list("added", &copy->members), added);
    EXPECT_EQ(find_in_list("added", &local->members), nullptr);
    Symbol* f3 = find_in_list("f3", &copy->members);
    ASSERT_NE(f3, nullptr);
    EXPECT_NE(f3, find_in_list("f3", &local->members));
    testing::internal::CaptureStdout();
    release_local_pool();
    release_global_pool();  // member indexes go with the pool
    testing::internal::GetCapturedStdout();
}

TEST_F(Symbols, GlobalReleaseEmptiesEveryFileWideList) {
    insert_symbol(named("g"), &global_symbols);
    insert_symbol(named("t"), &tag_symbols);
    insert_symbol(named("m"), &macro_symbols);
    testing::internal::CaptureStdout();
    release_global_pool();
    std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(console.substr(0, 11), " releasing ");
    EXPECT_EQ(global_symbols.head(), nullptr);
    EXPECT_EQ(tag_symbols.head(), nullptr);
    EXPECT_EQ(macro_symbols.head(), nullptr);
    EXPECT_EQ(lookup_symbol("g"), nullptr);
    EXPECT_EQ(find_in_list("t", &tag_symbols), nullptr);
    EXPECT_EQ(find_in_list("m", &macro_symbols), nullptr);
}

}  // namespace
