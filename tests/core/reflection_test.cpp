/*
 * Checks conversion of values held in std::any and reading of members by name. C++ cannot look
 * members up by name itself, so a test must first register each one with Expose, giving its kind
 * and visibility; the getters then match on name, kind and flags. Failures are told apart by
 * exception type and, in places, by exact message.
 */
#include <cmath>

#include "core/numbers/big_integer.h"
#include "core/reflection/object_extension.h"
#include "support/engine_test.h"

namespace {

using namespace Jorvu;
using ReflectionUtil::GetValue;
using ReflectionTest = EngineTest;

struct Egg {
  int days = 0;
  bool hatched() const { return days > 12; }
};

struct Nest {
  Egg egg;
};

// Only the named exception type is caught; another one escapes and fails the test, and no
// exception yields a text that matches no expected message.
template <class Error, class Read>
std::string MessageOf(Read read) {
  try {
    read();
  } catch (const Error& error) {
    return error.what();
  }
  return "nothing thrown";
}

TEST_F(ReflectionTest, ConvertsBetweenFlagsNumbersAndTexts) {
  EXPECT_FALSE(GetValue<bool>({}));
  EXPECT_TRUE(GetValue<bool>(0.1f));
  EXPECT_TRUE(GetValue<bool>(std::string(" TRUE")));
  EXPECT_EQ(GetValue<float>("2.5"), 2.5f);
  // A fractional number is cut to 2, but the text "2.5" is refused as an int below.
  EXPECT_EQ(GetValue<int>(2.5), 2);
  EXPECT_EQ(GetValue<int>(BigInteger(7)), 7);
  EXPECT_EQ(GetValue<std::string>({}), "");
  EXPECT_EQ(GetValue<std::string>(1500), "1500");
  EXPECT_EQ(GetValue<std::string>(BigInteger(1234567)), "1,235M");
  for (const std::any& bad : {std::any(3e9), std::any(NAN), std::any("2.5"), std::any(Egg())}) {
    EXPECT_THROW(GetValue<int>(bad), InvalidCastException);
  }
  EXPECT_EQ(MessageOf<InvalidCastException>([] { GetValue<Egg>(4); }),
            "Can't cast value '4' to type 'Egg'");
}

TEST_F(ReflectionTest, ReadsExposedMembersByName) {
  using namespace ObjectExtension;
  Expose<Nest>(MemberKind::Field, "egg", &Nest::egg);
  // The flags are only what is declared here: days is an ordinary accessible member, yet a lookup
  // limited to Public must miss it.
  Expose<Egg>(MemberKind::Field, "days", &Egg::days, Instance | NonPublic);
  Expose<Egg>(MemberKind::Property, "hatched", &Egg::hatched);
  const Nest nest{{14}};
  EXPECT_EQ(GetNestedObject<int>(&nest, "egg.days"), 14);
  EXPECT_TRUE(GetFieldOrProperty<bool>(nest.egg, "hatched"));
  EXPECT_THROW(GetField<int>(nest.egg, "days", Instance | Public), FieldNotFoundException);
  // Reading a member does not convert it: an int cannot be fetched as a float.
  EXPECT_THROW(GetField<float>(nest.egg, "days"), InvalidCastException);
  EXPECT_THROW(GetNestedObject<int>(nest, "egg.colour"), PropertyOrFieldNotFoundException);
  // The name exists, but as a field, so the property lookup fails.
  EXPECT_EQ(MessageOf<PropertyNotFoundException>([&] { GetProperty<int>(&nest, "egg"); }),
            "Couldn't find a property with the name of 'egg' inside of the object 'Nest'");
  EXPECT_TRUE(IsNumbericType(uint8_t{1}));
  EXPECT_FALSE(IsNumbericType(typeid(bool)));
}

}  // namespace
