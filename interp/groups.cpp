// Parenthesised groups, worked out in one walk over a linked list of the tokens instead of pass
// after pass over copies of the list, so that deep nesting costs time in proportion to its length.
// The functions are called in the order the passes call them.
#include "interp/groups.h"

#include "interp/eval.h"

#include <algorithm>
#include <cstdint>
#include <queue>

namespace qm {
namespace {

using Index = std::uint32_t;

// The tokens as a doubly linked list over their indices; index n is the head and tail.
class LinkedTokens {
  public:
    explicit LinkedTokens(TokenList& t) : tokens(t), next_(t.size() + 1), prev_(t.size() + 1) {
        const Index n = static_cast<Index>(t.size());
        for (Index k = 0; k <= n; ++k) {
            next_[k] = k == n ? 0 : k + 1;
            prev_[k] = k == 0 ? n : k - 1;
        }
    }
    Index next(Index k) const { return next_[k]; }
    Index prev(Index k) const { return prev_[k]; }
    // Takes out the tokens from a to b, both included, a not after b.
    void unlink(Index a, Index b) {
        const Index p = prev_[a], q = next_[b];
        next_[p] = q;
        prev_[q] = p;
    }
    // The tokens strictly between a and b, moved out (they stay linked until unlinked).
    TokenList between(Index a, Index b) {
        TokenList out;
        for (Index k = next_[a]; k != b; k = next_[k])
            out.push_back(std::move(tokens[k]));
        return out;
    }
    TokenList take() {
        const Index n = static_cast<Index>(tokens.size());
        TokenList out;
        for (Index k = next_[n]; k != n; k = next_[k])
            out.push_back(std::move(tokens[k]));
        return out;
    }

    TokenList& tokens;

  private:
    std::vector<Index> next_, prev_;
};

int greatestDepth(const TokenList& tokens) {
    int depth = 0, most = 0;
    for (const auto& t : tokens) {
        if (t.type == Kind::LParen)
            most = std::max(most, ++depth);
        else if (t.type == Kind::RParen)
            --depth;
    }
    return most;
}

// The single pass of a list of depth 0: each group (a "(" whose next parenthesis is ")") becomes
// its value or the result of the function named before it, a "(" without partner is dropped,
// and every function name not followed by a group is called without arguments.
TokenList flatPass(CCompil& st, TokenList& cur) {
    TokenList next;
    next.reserve(cur.size());
    for (size_t i = 0; i < cur.size(); ++i) {
        CParamVar& t = cur[i];
        if (t.type == Kind::LParen) {
            size_t j = i + 1;
            while (j < cur.size() && cur[j].type != Kind::LParen && cur[j].type != Kind::RParen)
                ++j;
            if (j == cur.size()) continue;
            if (cur[j].type == Kind::LParen) {
                next.push_back(std::move(t));
                continue;
            }
            TokenList group(std::make_move_iterator(cur.begin() + i + 1),
                            std::make_move_iterator(cur.begin() + j));
            if (i > 0 && cur[i - 1].type == Kind::Func) // already called bare: called again
                next.back() = callFunction(st, cur[i - 1].value.s, group);
            else
                next.push_back(callFunction(st, "", group));
            i = j;
        } else if (t.type == Kind::Func) {
            next.push_back(callFunction(st, t.value.s, {}));
        } else {
            next.push_back(std::move(t));
        }
    }
    return next;
}

struct Pair {
    Index open, close;
    int height; // 1 for a group without groups inside: the pass that reduces it
};

// A list of depth D > 0. The passes reduce a matched pair in the pass equal to its height, and
// drop an unmatched "(" in the pass after everything to its right is gone; the D+1 passes are
// replayed by taking the pairs by height and, within a height, from left to right.
TokenList nestedPasses(CCompil& st, TokenList tokens, int depth) {
    std::vector<Pair> pairs;                  // in the order they close
    std::vector<std::pair<Index, int>> stack; // an open "(", the greatest height inside it
    for (Index k = 0; k < tokens.size(); ++k) {
        if (tokens[k].type == Kind::LParen) {
            stack.push_back({k, 0});
        } else if (tokens[k].type == Kind::RParen && !stack.empty()) {
            const int h = stack.back().second + 1;
            pairs.push_back({stack.back().first, k, h});
            stack.pop_back();
            if (!stack.empty()) stack.back().second = std::max(stack.back().second, h);
        }
    }
    const int passes = depth + 1;
    LinkedTokens list(tokens);
    // Unmatched "(" (left on the stack): each has only pairs and later unmatched ones after it.
    for (size_t u = stack.size(), gone = 0; u-- > 0;) {
        gone = std::max<size_t>(static_cast<size_t>(stack[u].second), gone) + 1;
        if (gone <= static_cast<size_t>(passes)) list.unlink(stack[u].first, stack[u].first);
    }
    // Pairs of one height never nest, so their closing order is their order in the list.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.height < b.height; });
    for (const Pair& p : pairs) {
        if (p.height > passes) break;
        st.tick();
        TokenList group = list.between(p.open, p.close);
        // The token before a group is the one before it at its pass: a name stays in place
        // until its own group is reduced, and results are never names.
        const bool call = p.open > 0 && tokens[p.open - 1].type == Kind::Func;
        if (call) {
            const std::string name = tokens[p.open - 1].value.s;
            tokens[p.open - 1] = callFunction(st, name, group);
            list.unlink(p.open, p.close);
        } else {
            const Index first = list.next(p.open);
            tokens[p.open] = callFunction(st, "", group);
            list.unlink(first, p.close);
        }
    }
    return list.take();
}

// Counts of comparisons over positions: a Fenwick tree.
class Counts {
  public:
    explicit Counts(size_t n) : tree_(n + 1) {}
    void add(Index k, int d) {
        for (size_t i = k + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] += d;
    }
    int between(Index a, Index b) const { return prefix(b) - prefix(a + 1); } // strictly inside
  private:
    int prefix(size_t end) const { // [0, end)
        int s = 0;
        for (size_t i = end; i > 0; i -= i & (~i + 1))
            s += tree_[i];
        return s;
    }
    std::vector<int> tree_;
};

// The structure of a condition's list: matched pairs by their "(", the pair around each pair,
// the innermost pair around each comparison (-1: none).
struct Nesting {
    std::vector<long> closeOf, parentOf, innerOf;
    std::vector<int> direct; // per "(": live comparisons whose innermost pair it is
    std::vector<Index> comparisons;
};

Nesting nestingOf(const TokenList& tokens) {
    const size_t n = tokens.size();
    Nesting s{std::vector<long>(n, -1),
              std::vector<long>(n, -1),
              std::vector<long>(n, -1),
              std::vector<int>(n, 0),
              {}};
    std::vector<Index> stack;
    for (Index k = 0; k < n; ++k) {
        const Kind t = tokens[k].type;
        if (t == Kind::LParen) {
            s.parentOf[k] = stack.empty() ? -1L : static_cast<long>(stack.back());
            stack.push_back(k);
        } else if (t == Kind::RParen && !stack.empty()) {
            s.closeOf[stack.back()] = k;
            stack.pop_back();
        } else if (isComparison(t)) {
            s.innerOf[k] = stack.empty() ? -1L : static_cast<long>(stack.back());
            s.comparisons.push_back(k);
        }
    }
    // A "(" never closed is no group, and neither is any below it on the stack.
    for (Index k = 0; k < n; ++k) {
        if (tokens[k].type == Kind::LParen && s.parentOf[k] >= 0 && s.closeOf[s.parentOf[k]] < 0)
            s.parentOf[k] = -1;
    }
    for (Index x : s.comparisons) {
        if (s.innerOf[x] >= 0 && s.closeOf[s.innerOf[x]] < 0) s.innerOf[x] = -1;
        if (s.innerOf[x] >= 0) ++s.direct[s.innerOf[x]];
    }
    return s;
}

} // namespace

// The language looks for the rightmost "(" whose group holds exactly one comparison, again after
// every reduction. That group is always the innermost group of its comparison, so the candidates
// are kept in a heap by position, and after a reduction only the groups around it can become one.
CParamVar reduceComparisons(CCompil& st, TokenList tokens) {
    Nesting s = nestingOf(tokens);
    Counts counts(tokens.size());
    for (Index x : s.comparisons)
        counts.add(x, 1);
    size_t live = s.comparisons.size();
    auto single = [&](long o) { return s.direct[o] > 0 && counts.between(o, s.closeOf[o]) == 1; };
    std::priority_queue<long> candidates;
    for (Index o = 0; o < tokens.size(); ++o)
        if (tokens[o].type == Kind::LParen && s.closeOf[o] >= 0 && single(o)) candidates.push(o);
    LinkedTokens list(tokens);
    while (!candidates.empty()) {
        const long o = candidates.top();
        candidates.pop();
        if (!single(o)) continue;
        st.tick();
        const Index close = static_cast<Index>(s.closeOf[o]);
        long x = -1;
        for (Index k = list.next(o); k != close; k = list.next(k))
            if (isComparison(tokens[k].type)) x = k;
        const Index first = list.next(o);
        CParamVar v = evaluateComparison(st, list.between(o, close));
        counts.add(x, -1);
        --s.direct[s.innerOf[x]];
        --live;
        tokens[first] = std::move(v);
        if (list.next(first) != close) list.unlink(list.next(first), list.prev(close));
        for (long a = s.parentOf[o]; a >= 0; a = s.parentOf[a]) {
            const int left = counts.between(a, s.closeOf[a]);
            if (left == 0) continue;
            if (left == 1 && s.direct[a] > 0) candidates.push(a);
            break;
        }
    }
    TokenList rest = list.take();
    if (live > 0) return evaluateComparison(st, rest);
    return evaluateTokens(st, std::move(rest));
}

TokenList reduceGroups(CCompil& st, TokenList tokens) {
    const int depth = greatestDepth(tokens);
    if (depth > 0) return nestedPasses(st, std::move(tokens), depth);
    for (const auto& t : tokens)
        if (t.type == Kind::LParen || t.type == Kind::Func) return flatPass(st, tokens);
    return tokens; // the pass would copy the list unchanged
}

} // namespace qm
