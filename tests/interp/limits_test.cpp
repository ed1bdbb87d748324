// The bounds of a run (memory, STR width, frames left behind) and the stop request inside long
// work: each ends the run with its message, and below a bound the language behaves as always.
#include "test_host.h"

#include "interp/errors.h"
#include "interp/scopes.h"

#include <gtest/gtest.h>

#include <new>

using namespace qm;
using test::Session;

namespace {

std::vector<std::string> utf8(const StringList& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        out.push_back(cp1251ToUtf8(l));
    return out;
}

// The last statement error: its message and "where: cause".
std::string lastError(const Session& s) {
    if (s.host.causes.empty()) return "";
    return cp1251ToUtf8(s.host.messages.back()) + " @ " + cp1251ToUtf8(s.host.causes.back());
}

std::string memoryCause(size_t limit) {
    return cp1251ToUtf8(memoryLimitCause(limit));
}

} // namespace

TEST(Limits, StrWidthBeyondTheBoundEndsTheRunAtOnce) {
    Session s;
    s({"printf(size(str(1:1000000)));", "printf(str(1:2000000000));", "printf('after');"});
    EXPECT_EQ(utf8(s.host.text), std::vector<std::string>{"1000000"});
    EXPECT_EQ(lastError(s), "Ошибка при выполнении выражения 'PRINTF(STR(1:2000000000))' @ "
                            "основной код, строка 2: " +
                                cp1251ToUtf8(strWidthCause(2000000000, 1000000)));
    // inside a procedure too the whole run ends, not only the body
    s.st.limits.strWidth = 10;
    s.host.causes.clear();
    s({"procedure p; printf(str(1:11)); end;", "p;", "printf('after');"});
    EXPECT_TRUE(s.host.text.empty());
    EXPECT_EQ(s.host.causes.size(), 1u);
}

// The example of a statement error inside a function called from a loop condition: every later
// call does nothing and leaves its frame, until the bound ends the run.
TEST(Limits, FramesLeftBehindEndTheRun) {
    Session s;
    s.st.maxCallDepth = 50;
    s.st.limits.leftFrames = 1000;
    s({"function f(n); while(f(n+1)>0); next; return 1; end; printf(f(1));", "printf('after');"});
    ASSERT_EQ(s.host.causes.size(), 2u); // the recursion, then the bound
    EXPECT_EQ(lastError(s), "Ошибка при выполнении выражения 'WHILE(F(N+1)>0)' @ основной код, "
                            "строка 1: " +
                                cp1251ToUtf8(leftFramesCause(1000)));
    EXPECT_TRUE(s.host.text.empty());
    EXPECT_LE(s.st.frames.size(), 1u + 50 + 1001);
}

TEST(Limits, BelowTheBoundStoppedBodiesKeepTheirFrames) {
    Session s;
    s.st.limits.leftFrames = 5;
    s({"procedure stop; end_project; end;", "procedure q(a); printf(a); end;", "stop;",
       "q(1); q(2); q(3); q(4); q(5);", "printf('after');"});
    // END_PROJECT ended only STOP's body; every later call did nothing and left its frame
    EXPECT_EQ(utf8(s.host.text), std::vector<std::string>{"after"});
    EXPECT_EQ(s.st.frames.size(), 7u);
    EXPECT_TRUE(s.host.causes.empty());
    s({"procedure stop; end_project; end;", "procedure q; end;", "stop;", "q; q; q; q; q; q; q;",
       "printf('after');"});
    EXPECT_EQ(utf8(s.host.causes).back(),
              "основной код, строка 4: " + cp1251ToUtf8(leftFramesCause(5)));
    EXPECT_TRUE(s.host.text.empty());
}

TEST(Limits, RunawayMemoryEndsTheRun) {
    struct Case {
        const char* what;
        std::vector<const char*> program;
        const char* statement; // where the bound is reached, when only one statement grows
    } cases[] = {
        {"doubling text", {"s='x';", "while(1=1); s=s+s; next;"}, "S=S+S"},
        {"growing array", {"array m; i=0;", "while(1=1); m[i]=i; i=i+1; next;"}, nullptr},
        {"top-level locals", {"while(1=1); l_var a=1; next;"}, nullptr},
        {"output", {"while(1=1); printf('line of output'); next;"}, nullptr},
        {"declarations passed again", {"while(1=1); procedure p(a,b); end; next;"}, nullptr},
        // every call after the stop copies the array into a frame it leaves behind
        {"copied arrays",
         {"array m; i=0; while(i<1000); m[i]=i; i=i+1; next;", "procedure p(a); end_project; end;",
          "p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m);",
          "p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m); p(m);"},
         "P(M)"},
        {"many statements", {"a=1;a=1;a=1;a=1;a=1;a=1;a=1;a=1;a=1;a=1;a=1;a=1;a=1;a=1;"}, nullptr},
    };
    for (const auto& c : cases) {
        Session s;
        s.st.limits.memory = std::string(c.what) == "many statements" ? 2000 : 1 << 18;
        ProgramText p;
        int n = 0;
        for (const char* l : c.program)
            p.add(ru(l), {ru("основной код"), ++n});
        s.st.runProgram(p);
        ASSERT_EQ(s.host.causes.size(), 1u) << c.what;
        const std::string cause = utf8(s.host.causes)[0];
        EXPECT_NE(cause.find(memoryCause(s.st.limits.memory)), std::string::npos) << c.what;
        if (c.statement) {
            EXPECT_EQ(utf8(s.host.messages).back(),
                      std::string("Ошибка при выполнении выражения '") + c.statement + "'")
                << c.what;
        }
        EXPECT_LE(s.st.memory.used(), s.st.limits.memory) << c.what;
    }
}

TEST(Limits, ProgramTooLargeForTheBoundIsReportedWhileLoading) {
    Session s;
    s.st.limits.memory = 2000;
    s({"a=1;", "b=2;b=2;b=2;b=2;b=2;b=2;b=2;b=2;b=2;b=2;b=2;b=2;"});
    EXPECT_EQ(lastError(s),
              "Ошибка при загрузке программы @ основной код, строка 2: " + memoryCause(2000));
}

// Memory given back is taken again: values replaced, frames popped and texts of finished
// statements do not add up, so long programs that hold little run under a small bound.
TEST(Limits, MemoryThatIsGivenBackDoesNotAddUp) {
    Session s;
    s.st.limits.memory = 1 << 20;
    s({"s=''; i=0; while(i<1000); s=s+'0123456789'; i=i+1; next;", // 10 KB of text, built up
       "array m; i=0; while(i<1000); m[i]=i; i=i+1; next;",
       "function f(a); l_var t=a+a; array k; k=a; return size(t); end;",
       "i=0; while(i<1000); n=f(s); m[0]=s; m[0]=1; array m; i=i+1; next;",
       "t=s; while(i>0); t='x'+s; i=i-1; next;", "printf(size(s)); printf(n);"});
    EXPECT_TRUE(s.host.causes.empty()) << lastError(s);
    EXPECT_EQ(utf8(s.host.text), (std::vector<std::string>{"10000", "20000"}));
    EXPECT_LT(s.st.memory.used(), size_t(200000));
}

// An evaluator used outside runs (the calculator) clears its plans now and then: their memory
// is given back, so typing for long never reaches the bound.
TEST(Limits, PlansClearedOutsideRunsGiveTheirMemoryBack) {
    test::TestHost host;
    CCompil st(host);
    st.frames.emplace_back();
    st.memory.reset(1 << 18);
    for (int k = 0; k < 3000; ++k) {
        if (k % 100 == 0) st.plans.clear();
        ASSERT_EQ(evaluateExpression(st, "1+" + std::to_string(k)).value.i, 1 + k);
    }
    EXPECT_LT(st.memory.used(), size_t(1) << 18);
}

TEST(Limits, AllocationFailureGivesTheMemoryMessage) {
    Session s;
    s.st.setCommand("BOOM", [](CCompil&, const std::string&) { throw std::bad_alloc(); });
    s({"printf('before');", "boom(1);", "printf('after');"});
    EXPECT_EQ(utf8(s.host.text), std::vector<std::string>{"before"});
    EXPECT_EQ(lastError(s), "Ошибка при выполнении выражения 'BOOM(1)' @ основной код, строка 2: " +
                                memoryCause(s.st.limits.memory));
}

TEST(Limits, StopRequestIsHeardWhileLoading) {
    Session s;
    s.host.stop = [] { return true; };
    s({"printf('a');"});
    EXPECT_TRUE(s.host.text.empty());
    EXPECT_TRUE(s.st.executionList.empty());
    EXPECT_EQ(utf8(s.host.messages), std::vector<std::string>{"Выполнение проекта прервано"});
}

// One statement that takes long (a long sum, deep parentheses) is stopped inside it: its
// assignment never happens.
TEST(Limits, StopRequestIsHeardInsideOneLongStatement) {
    std::string sum = "x=1", deep = "y=";
    for (int k = 0; k < 20000; ++k) {
        sum += "+1";
        deep += "(";
    }
    deep += "1" + std::string(20000, ')');
    for (const std::string& line : {sum + ";", deep + ";"}) {
        Session s;
        s.host.stop = [&s] { return s.st.current != nullptr; }; // once a statement has started
        ProgramText p;
        p.add(line, {"t", 1});
        s.st.runProgram(p);
        EXPECT_TRUE(s.st.frames.front().vars.empty()) << line.substr(0, 3);
        EXPECT_EQ(utf8(s.host.messages), std::vector<std::string>{"Выполнение проекта прервано"});
    }
}
