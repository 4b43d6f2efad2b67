/*
 * Checks how a method table turns late-bound IDispatch calls into typed calls on a Probe object.
 * Arguments written in declared order are reversed by invoke, then converted to their declared
 * types before the method runs. Calls that do not fit are refused with an HRESULT and, where one
 * argument is to blame, its index. Further tests cover name lookup, reference counting and the
 * checks made when a table is built.
 */
#include "platform/com/DualInterface.h"

#include "platform/com/ConnectionPointContainer.h"
#include "tests/platform/com/ComTestSupport.h"
#include "tests/platform/com/Probe.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using com::VariantValue;
using comtest::invoke;

class DualInterfaceTest : public ::testing::Test {
protected:
    com::ComPtr<Probe> probe = com::makeComObject<Probe>();
    // Borrowed from probe without a reference of its own, so probe must be declared first, and
    // dispatch must not be used once the object's last reference is gone.
    IDispatch& dispatch = *probe;
};

TEST_F(DualInterfaceTest, convertsEachArgumentToItsDeclaredTypeInDeclaredOrder) {
    ASSERT_EQ(invoke(dispatch, IProbe::kStore,
                     {VariantValue::text(u"hi"), VariantValue::i4(42), VariantValue::i2(-3),
                      VariantValue::boolean(true)}),
              S_OK);
    // Every argument has another type than the declared one: 7 becomes text, " 17 " loses its
    // blanks, and 5 becomes VARIANT_TRUE, which is -1 and not 5.
    ASSERT_EQ(invoke(dispatch, IProbe::kStore,
                     {VariantValue::i4(7), VariantValue::text(u" 17 "), VariantValue::text(u"-2"),
                      VariantValue::i4(5)}),
              S_OK);
    // True becomes the number -1, an empty VARIANT becomes 0, and the word False is read as a
    // Boolean.
    ASSERT_EQ(invoke(dispatch, IProbe::kStore,
                     {VariantValue::nullText(), VariantValue::boolean(true), VariantValue(),
                      VariantValue::text(u"False")}),
              S_OK);

    ASSERT_EQ(probe->stored.size(), 3u);
    EXPECT_EQ(probe->stored[0].text, u"hi");
    EXPECT_EQ(probe->stored[0].number, 42);
    EXPECT_EQ(probe->stored[0].small, -3);
    EXPECT_EQ(probe->stored[0].flag, VARIANT_TRUE);

    EXPECT_EQ(probe->stored[1].text, u"7");
    EXPECT_EQ(probe->stored[1].number, 17);
    EXPECT_EQ(probe->stored[1].small, -2);
    EXPECT_EQ(probe->stored[1].flag, VARIANT_TRUE);

    EXPECT_EQ(probe->stored[2].text, std::nullopt) << "a null BSTR reaches the method as null";
    EXPECT_EQ(probe->stored[2].number, -1);
    EXPECT_EQ(probe->stored[2].small, 0);
    EXPECT_EQ(probe->stored[2].flag, VARIANT_FALSE);
}

TEST_F(DualInterfaceTest, returnsWhatTheMethodReturnsAndAnEmptyResult) {
    VARIANT result;
    // Holds a stale value first, so VT_EMPTY below proves that the result is reset even when the
    // method fails.
    result.vt = VT_I4;
    result.lVal = 99;
    EXPECT_EQ(invoke(dispatch, IProbe::kFail, {VariantValue::i4(E_FAIL)}, nullptr, &result),
              E_FAIL);
    EXPECT_EQ(result.vt, VT_EMPTY);
    EXPECT_EQ(invoke(dispatch, IProbe::kFail, {VariantValue::i4(S_FALSE)}), S_FALSE);
}

struct BadCall {
    const char* name;
    DISPID member;
    std::vector<VariantValue> args;
    HRESULT expected;
    UINT argumentError; // index in rgvarg, last argument first; ~0u when not set
};

TEST_F(DualInterfaceTest, refusesBadCallsWithTheirHresult) {
    // Surrounds the two values under test with arguments that fit. In the reversed array of four,
    // number is at index 2 and small at index 1.
    const auto store = [](VariantValue number, VariantValue small) {
        return std::vector<VariantValue>{VariantValue::text(u"t"), std::move(number),
                                         std::move(small), VariantValue::boolean(false)};
    };
    // 70000 is a valid number but above the I2 maximum of 32767, so it is reported as overflow and
    // not as a type mismatch.
    const BadCall cases[] = {
        {"unknown id", 99, {}, DISP_E_MEMBERNOTFOUND, ~0u},
        {"too few", IProbe::kStore, {VariantValue::i4(1)}, DISP_E_BADPARAMCOUNT, ~0u},
        {"too many",
         IProbe::kNote,
         {VariantValue::i4(1), VariantValue::i4(2)},
         DISP_E_BADPARAMCOUNT,
         ~0u},
        {"text for a number", IProbe::kStore,
         store(VariantValue::text(u"abc"), VariantValue::i2(0)), DISP_E_TYPEMISMATCH, 2},
        {"I2 overflow", IProbe::kStore, store(VariantValue::i4(0), VariantValue::i4(70000)),
         DISP_E_OVERFLOW, 1},
    };
    for (const auto& c : cases) {
        UINT argumentError = ~0u;
        EXPECT_EQ(invoke(dispatch, c.member, c.args, &argumentError), c.expected) << c.name;
        EXPECT_EQ(argumentError, c.argumentError) << c.name;
    }
    // One bad argument must stop the whole call, even if the others convert.
    EXPECT_TRUE(probe->stored.empty());
}

TEST_F(DualInterfaceTest, refusesCallsItCannotMakeAsAMethod) {
    // Copied out of a temporary VariantValue. That works for a number; a text would be owned by
    // the temporary and gone with it.
    VARIANT arg = VariantValue::i4(1).variant();
    DISPPARAMS params{&arg, nullptr, 1, 0};
    // The interface id argument must be IID_NULL; even the id of the object's own interface is
    // refused.
    EXPECT_EQ(dispatch.Invoke(IProbe::kNote, IProbe::iid, 0, DISPATCH_METHOD, &params, nullptr,
                              nullptr, nullptr),
              DISP_E_UNKNOWNINTERFACE);
    EXPECT_EQ(dispatch.Invoke(IProbe::kNote, IID_NULL, 0, DISPATCH_PROPERTYGET, &params, nullptr,
                              nullptr, nullptr),
              DISP_E_MEMBERNOTFOUND);
    // Named arguments are refused although 0 is the valid id of the method's only parameter.
    DISPID named = 0;
    DISPPARAMS namedParams{&arg, &named, 1, 1};
    EXPECT_EQ(dispatch.Invoke(IProbe::kNote, IID_NULL, 0, DISPATCH_METHOD, &namedParams, nullptr,
                              nullptr, nullptr),
              DISP_E_NONAMEDARGS);
    EXPECT_EQ(dispatch.Invoke(IProbe::kNote, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                              &params, nullptr, nullptr, nullptr),
              S_OK)
        << "a method called as method or property get, as late-bound callers do";
}

TEST_F(DualInterfaceTest, namesMembersAndParametersWithoutRegardToCase) {
    // The first name is the member and the rest are its parameters, in any order. A parameter's id
    // is its declared position, so flag gives 3 and Text gives 0.
    const OLECHAR* names[] = {u"STORE", u"flag", u"Text"};
    DISPID ids[3] = {};
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, names, 3, 0, ids), S_OK);
    EXPECT_EQ(ids[0], IProbe::kStore);
    EXPECT_EQ(ids[1], 3);
    EXPECT_EQ(ids[2], 0);

    // The call fails as a whole, yet ids is still filled: the known member keeps its id and only
    // the unknown name gets DISPID_UNKNOWN.
    const OLECHAR* unknown[] = {u"Note", u"bogus"};
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, unknown, 2, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], IProbe::kNote);
    EXPECT_EQ(ids[1], DISPID_UNKNOWN);
    const OLECHAR* missing[] = {u"Nothing"};
    EXPECT_EQ(dispatch.GetIDsOfNames(IID_NULL, missing, 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);
}

TEST_F(DualInterfaceTest, answersItsInterfacesAndCountsReferences) {
    com::ComPtr<IProbe> asProbe = probe.as<IProbe>();
    com::ComPtr<IDispatch> asDispatch = probe.as<IDispatch>();
    com::ComPtr<IUnknown> asUnknown = probe.as<IUnknown>();
    EXPECT_TRUE(asProbe && asDispatch && asUnknown);
    EXPECT_FALSE(probe.as<IConnectionPointContainer>());
    // s_alive is shared by the whole class, so the test compares with this starting value. Three
    // of the four references go without effect; the last one destroys the object.
    const int alive = Probe::s_alive;
    probe.reset();
    asProbe.reset();
    asDispatch.reset();
    EXPECT_EQ(Probe::s_alive, alive);
    asUnknown.reset();
    EXPECT_EQ(Probe::s_alive, alive - 1);
}

// A table whose rows do not fit their methods is a program fault, found when built.
TEST(DualInterfaceTable, refusesRowsThatDoNotFitTheirMethods) {
    // The table is dropped at once, since only the checks in its constructor matter here.
    const auto build = [](std::vector<com::DualInterface<IProbe>::Method> rows) {
        com::DualInterface<IProbe> table(IProbe::iid, "IProbe", std::move(rows));
    };
    EXPECT_THROW(build({{1, "Note", &IProbe::Note, {{"n", VT_BSTR}}}}), std::logic_error);
    EXPECT_THROW(build({{1, "Note", &IProbe::Note, {}}}), std::logic_error);
    EXPECT_THROW(build({{1, "Fail", &IProbe::Fail, {{"code", VT_I2}}}}), std::logic_error);
    // Here each row suits its method; the repeated dispatch id 1 is what gets refused.
    EXPECT_THROW(build({{1, "Note", &IProbe::Note, {{"n", VT_INT}}},
                        {1, "Fail", &IProbe::Fail, {{"code", VT_I4}}}}),
                 std::logic_error);
    EXPECT_NO_THROW(build({{1, "Note", &IProbe::Note, {{"n", VT_I4}}}}));
}

} // namespace
