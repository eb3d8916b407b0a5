// Expression trees written as text, for the tests of the folder and the
// parser: the compiler's own tree text (codegen/dump.h), read back by the
// Reader below.
//   add(4,shl(d3,2))   operators by their short names, operands in order
//   7  -3              EX_CONSTANT
//   d3 d4 a2           EX_REGISTER 3, 4, 10 (values the folder cannot see into)
//   frame(-8) label(3) name(f)   the address leaves
//   postinc(t,4)       the step of a post-increment is a plain number
//   nil                an empty slot
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>

#include "codegen/dump.h"
#include "expressions/expr_tree.h"

namespace expr_text {

// A register name, d0-d7 or a0-a7, as its number; -1 for any other word.
inline int register_named(const std::string& word) {
    if (word.size() != 2 || (word[0] != 'd' && word[0] != 'a') || word[1] < '0' || word[1] > '7')
        return -1;
    return (word[0] == 'a' ? 8 : 0) + (word[1] - '0');
}

// Reads the notation above; names of functions in name(...) live in a
// static store so the nodes may point at them.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    ExprNode* tree() {
        std::string word = identifier();
        if (word.empty()) return new_value_node(EX_CONSTANT, number());
        if (word == "nil") return nullptr;
        if (int reg = register_named(word); reg >= 0) return new_value_node(EX_REGISTER, reg);
        expect('(');
        ExprNode* node;
        if (word == "frame" || word == "label") {
            node = new_value_node(word == "frame" ? EX_FRAME_ADDRESS : EX_LABEL_ADDRESS, number());
        } else if (word == "name") {
            node = new_name_node(keep(identifier()));
        } else {
            int kind = expr_kind_named(word);
            if (kind < 0) std::abort();
            node = new_expr_node(kind, tree(), nullptr);
            if (peek() == ',') {
                expect(',');
                if (kind == EX_POSTINC || kind == EX_POSTDEC)
                    node->step = number();
                else
                    node->right = tree();
            }
        }
        expect(')');
        return node;
    }

private:
    static const char* keep(const std::string& name) {
        static std::string store[64];
        static int used = 0;
        store[used % 64] = name;
        return store[used++ % 64].c_str();
    }
    char peek() {
        while (pos_ < text_.size() && text_[pos_] == ' ') pos_++;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    void expect(char c) {
        if (peek() != c) std::abort();
        pos_++;
    }
    std::string identifier() {
        peek();
        size_t start = pos_;
        while (pos_ < text_.size() && (std::isalpha(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
                                       (pos_ > start && std::isdigit(static_cast<unsigned char>(text_[pos_])))))
            pos_++;
        return text_.substr(start, pos_ - start);
    }
    int32_t number() {
        peek();
        size_t used = 0;
        long long v = std::stoll(text_.substr(pos_), &used, 0);
        pos_ += used;
        return static_cast<int32_t>(v);
    }
    std::string text_;
    size_t pos_ = 0;
};

inline ExprNode* read(const std::string& text) {
    return Reader(text).tree();
}

}  // namespace expr_text
