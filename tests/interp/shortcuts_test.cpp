// The interpreter's shortcuts against its general path on the cases where they must give up or
// hand over: each program runs with every shortcut and with none, and everything it shows and
// leaves must be the same.
#include "test_host.h"

#include "interp/convert.h"
#include "interp/errors.h"
#include "interp/tuning.h"

#include <gtest/gtest.h>

using namespace qm;
using test::Session;

namespace {

// Panels, messages and what the frames hold after the run.
std::vector<std::string> outcome(Session& s) {
    std::vector<std::string> out;
    for (const auto& l : s.host.text)
        out.push_back("text " + cp1251ToUtf8(l));
    for (const auto& l : s.host.messages)
        out.push_back("message " + cp1251ToUtf8(l));
    for (const auto& l : s.host.causes)
        out.push_back("cause " + cp1251ToUtf8(l));
    for (size_t f = 0; f < s.st.frames.size(); ++f) {
        for (const CNameVar& v : s.st.frames[f].vars)
            out.push_back(std::to_string(f) + " " + v.name + "=" + kindName(v.type) + ":" +
                          std::to_string(int(v.value.type)) + ":" +
                          cp1251ToUtf8(toText(v.value, '.')));
        for (const CNameArr& a : s.st.frames[f].arrays) {
            std::string line = std::to_string(f) + " array " + a.name + ":";
            for (const CParamVar& e : a.elements)
                line += " " + std::to_string(int(e.value.type)) + ":" + toText(e.value, '.');
            out.push_back(line);
        }
    }
    out.push_back("stopped " + std::to_string(s.st.stopped));
    return out;
}

struct Case {
    const char* what;
    std::vector<const char*> lines;
    size_t memory = 0; // a bound of the run's memory, or none
    long polls = 0;    // the stop is asked for at this poll of the host (0: never)
};

std::vector<std::string> run(const Case& c, const Tuning& tuning) {
    Session s;
    s.st.tuning = tuning;
    s.st.maxCallDepth = 50;
    if (c.memory) s.st.limits.memory = c.memory;
    long polls = 0;
    if (c.polls) s.host.stop = [&] { return ++polls >= c.polls; };
    s.host.text.clear();
    s.st.runProgram(test::program(std::initializer_list<const char*>{}));
    ProgramText p;
    int n = 0;
    for (const char* l : c.lines)
        p.add(ru(l), {ru("основной код"), ++n});
    std::string escaped;
    try {
        s.st.runProgram(p);
    } catch (const ScriptError& e) {
        escaped = "escaped " + cp1251ToUtf8(e.what()) + " " + cp1251ToUtf8(e.where.describe());
    }
    std::vector<std::string> out = outcome(s);
    out.push_back(escaped);
    return out;
}

// A text of about 300 characters in T, for the appends.
const char* kLongText = "T=''; I=0; WHILE(I<60); T=T+'abcd;'; I=I+1; NEXT;";

const std::vector<Case> kCases = {
    {"numbers and signs",
     {"A=7; B=2; C=-3; printf(A-B*C); printf(A/B-C); printf(-A--B); printf(A*-B+C);",
      "printf(+A); printf(-0.0+0); printf(A B); printf(A*B C); printf(PI*2);"}},
    {"integers that overflow become doubles",
     {"A=2147483647; printf(A+1); printf(-A-2); B=65536; printf(B*B); printf(A*A/A);"}},
    {"division by zero and a bad number", {"A=0; printf(1/A);"}},
    {"an unknown name", {"A=1; printf(A+Q);"}},
    {"a text variable in a sum", {"A='5'; B=2; printf(B+A); printf(A+B);"}},
    {"comparisons with their margin",
     {"A=0.1+0.2; IF(A>0.3); printf('gt'); END_IF; IF(A<0.3); printf('lt'); END_IF;",
      "IF(A=0.3); printf('eq'); ELSE; printf('ne'); END_IF; IF(1<2<3); printf('c'); END_IF;",
      "IF(A); printf('t'); END_IF; IF(A-A); printf('f'); END_IF; IF(<2); printf('x'); END_IF;"}},
    {"elements, out of range and with a text index",
     {"ARRAY M; M[0]=1; M[1]=2.5; I=1; printf(M[I]+M[I-1]); printf(M[I*0.6]);",
      "J='1'; printf(M[J]); printf(M[5]);"}},
    {"an element whose index calls a function that changes the array",
     {"ARRAY M; M[0]=1; M[1]=2; FUNCTION F(X); M[2]=9; RETURN X; END;", "printf(M[F(1)]+1);",
      "printf(M[2]);"}},
    {"a variable made by a call changes what a later name means",
     {"FUNCTION MK(X); Y=X; RETURN 1; END; FUNCTION Y(X); RETURN 100; END;",
      "I=0; WHILE(I<3); printf(Y(1)+MK(I)); printf(Y); I=I+1; NEXT;"}},
    {"calls with numbers, texts and too many arguments",
     {"FUNCTION F(A,B); RETURN A*10+B; END; FUNCTION G(A); RETURN 'g'+A; END;",
      "printf(F(1,2)+F(3,4)); printf(G(1)+F(0,1)); printf(F(1)); printf(2+F(1,2,3));"}},
    {"recursion beyond the bound",
     {"FUNCTION R(N); RETURN R(N+1)+1; END;", "printf(R(1));", "printf('after');"}},
    {"recursion within the bound",
     {"FUNCTION FIB(N); IF(N<2); RETURN N; END_IF; RETURN FIB(N-1)+FIB(N-2); END;",
      "printf(FIB(12)); printf(FIB(3)*FIB(4)/FIB(5));"}},
    {"a procedure whose list grows while it runs",
     {"FUNCTION F(X); IF(X<1); RETURN 0; END_IF; FUNCTION G(Y); RETURN Y*2; END; RETURN "
      "F(X-1)+G(X); END;",
      "printf(F(3)); printf(F(2)+G(5));"}},
    {"a user procedure shadows a builtin in an append",
     {kLongText, "FUNCTION STR(X); T='gone'; RETURN 'x'; END;", "T=T+STR(1); printf(T);"}},
    {"appends to a long text, globally and in a procedure",
     {kLongText, "I=0; WHILE(I<5); T=T+STR(I)+';'+SIZE(T); I=I+1; NEXT; printf(SIZE(T));",
      "PROCEDURE P(X); L=''; WHILE(SIZE(L)<300); L=L+'xyz'; NEXT; L=L+X; printf(SUBSTR(L,295,9));"
      " T=T+X; END;",
      "P('q'); printf(SUBSTR(T,300,20));"}},
    {"an append whose rest fails keeps the text", {kLongText, "T=T+STR(1/0);", "printf(SIZE(T));"}},
    {"an append whose rest calls a function that changes the text",
     {kLongText, "FUNCTION F(X); T='changed'; RETURN X; END;", "T=T+F('!'); printf(T);"}},
    {"an append with numbers that the join skips",
     {kLongText, "T=T+5+'e'+2.5; printf(SUBSTR(T,295,20)); T=T+; printf(SIZE(T));"}},
    {"an append that does not fit in memory", {kLongText, "T=T+T; T=T+T+T+T+T;"}, 1 << 17},
    {"an append at the edge of memory", {kLongText, "WHILE(1); T=T+STR(SIZE(T)); NEXT;"}, 1 << 17},
    // The host is polled every so many steps: the shortcuts count the steps of the work they
    // skip, so that a stop lands on the same statement.
    {"a stop in a numeric loop with elements",
     {"ARRAY M; M[0]=1; M[1]=2; I=0; S=0;",
      "WHILE(I>=0); S=S+M[I-2*FLOOR(I/2)] * 2 - 1; IF(S > 10); S = 0; END_IF; I=I+1; NEXT;"},
     0,
     4000},
    {"a stop in recursion through calls",
     {"FUNCTION F(N); IF(N < 0); RETURN 0; END_IF; RETURN F(N+1) + F (N+2) * 2; END;",
      "printf(F(1));"},
     0,
     3000},
    {"a stop while appending",
     {kLongText, "I=0; WHILE(1); T=T+STR(I)+'-'; IF(SIZE(T)>5000); T=SUBSTR(T,1,300); END_IF;"
                 " I=I+1; NEXT;"},
     0,
     3000},
    {"a stop where the numeric path gives up",
     {"A='1'; B=2; I=0; WHILE(1); C=A+B+I; D=B/(I-I+1); I=I+1; NEXT;"},
     0,
     3000},
    {"loops and jumps",
     {"I=0; S=0; WHILE(I<20); I=I+1; IF(I/2=INT(I/2)); CONTINUE; END_IF; IF(I>15); BREAK; "
      "END_IF; S=S+I; NEXT; printf(S); printf(I);",
      "IF(S>0); printf('a'); ELSE; printf('b'); END_IF; ELSE; END_IF;"}},
};

} // namespace

TEST(Shortcuts, SameOutcomeAsTheGeneralPath) {
    for (const Case& c : kCases) {
        // Kept plans count against the memory: at its bound, the reference keeps them too.
        Tuning reference = Tuning::reference();
        if (c.memory) {
            reference = Tuning();
            reference.appendInPlace = false;
        }
        EXPECT_EQ(run(c, Tuning()), run(c, reference)) << c.what;
    }
}

// The shortcuts must be taken at all on such cases, or the comparison above proves little: a long
// append joins to the variable's own text (which keeps its buffer once it has room), and a
// numeric expression keeps the names it found.
TEST(Shortcuts, AreTakenWhereTheyApply) {
    Session s;
    std::vector<const char*> buffers;
    s.st.setFunction("SQLREZULT", [&](CCompil& st, const TokenList&) {
        buffers.push_back(st.frames[0].vars[0].value.s.data());
        return CParamVar::number(0);
    });
    s({kLongText, "T=T+'x'; P=SQLREZULT(); T=T+'y'; P=SQLREZULT(); T=T+'z'; P=SQLREZULT();"});
    ASSERT_EQ(buffers.size(), 3u);
    EXPECT_EQ(buffers[1], buffers[2]);
    EXPECT_EQ(s.st.frames[0].vars[0].value.s.size(), 303u);

    Session n;
    n({"I=0; S=0; WHILE(I<10); S=S+I/2; I=I+1; NEXT; printf(S);"});
    EXPECT_TRUE(n.st.plans.get("S+I/2")->numericForm.valid);
    EXPECT_EQ(cp1251ToUtf8(n.host.text.at(0)), "22.5");
}
