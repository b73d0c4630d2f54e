// ClassRecord: one class instance as the codec sees it: a class name and its members in order.
// Building one is how the game describes what to write; the reader hands one back.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/Types.h"

namespace dw::nrbf {

class ClassRecord {
 public:
  ClassRecord() = default;
  explicit ClassRecord(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  // True when this is a record of the class `expected`; otherwise `why` says which class it is.
  bool IsClass(const std::string& expected, std::string& why) const {
    if (name_ == expected) return true;
    why = "class " + name_ + " is not " + expected;
    return false;
  }
  const std::vector<Member>& Members() const { return members_; }

  // Appends a member (declaration order is file order).
  ClassRecord& Add(Member m);
  ClassRecord& AddInt32(std::string name, int32_t v);
  ClassRecord& AddBoolean(std::string name, bool v);
  ClassRecord& AddString(std::string name, std::string v);
  ClassRecord& AddNullString(std::string name);
  ClassRecord& AddBooleanArray(std::string name, const std::vector<bool>& v);

  // The member of that name, if it is declared with exactly that type; nullptr otherwise.
  const Member* Find(std::string_view name, MemberType type) const;

  bool operator==(const ClassRecord&) const = default;

 private:
  std::string name_;
  std::vector<Member> members_;
};

}  // namespace dw::nrbf
