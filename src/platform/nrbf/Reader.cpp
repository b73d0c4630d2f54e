/*
 * Parses a stream in one forward pass and rebuilds its root class record. Run reads records in
 * turn and switches between two states: inside the class's members, and between records. Strings
 * and arrays are stored under their ids, and refs_ notes which member wants which id, because an
 * object may come after its reference. Finish then joins the two and builds the result. A failed
 * check throws Reject, which Read turns into an error text and an offset.
 */
#include "platform/nrbf/Reader.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace dw::nrbf {
namespace {

// Thrown by Parser::Fail from any depth, so the parsing functions need no error returns.
struct Reject {
  std::string why;
  size_t offset;
};

bool ValidUtf8(const uint8_t* s, size_t n) {
  size_t i = 0;
  while (i < n) {
    uint8_t c = s[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    uint32_t min;
    if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // Asked before the trailing bytes are read, so a sequence cut off at the end cannot lead past
    // the buffer.
    if (n - i < len) return false;
    for (size_t k = 1; k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = cp << 6 | (s[i + k] & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past the Unicode range. C0 80, for example,
    // decodes to 0, below the 0x80 that a two-byte form must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

class Parser {
 public:
  explicit Parser(std::span<const uint8_t> in) : in_(in) {}

  ClassRecord Run() {
    Header();
    bool inMembers = false;
    size_t member = 0;
    size_t nullRun = 0;
    for (;;) {
      // member is the index of the next member to fill. A class without members leaves this state
      // at once, and later strings and arrays are read by the outer switch.
      if (inMembers) {
        if (member == members_.size()) {
          inMembers = false;
          continue;
        }
        // A run spreads over the following members, one per turn and without reading input. It
        // goes through SetNull, so a run that reaches a primitive member is refused.
        if (nullRun > 0) {
          SetNull(member++);
          --nullRun;
          continue;
        }
        Member& m = members_[member];
        // Primitive values stand in the stream bare, with no record type byte, so they must be
        // taken before the switch reads one.
        if (m.type.binary == BinaryType::Primitive) {
          m.value = {Value::Kind::Primitive, m.type.primitive, Elements(m.type.primitive, 1, "member value"), {}};
          ++member;
          continue;
        }
        size_t at = pos_;
        switch (static_cast<RecordType>(U8("record type"))) {
          // A library record fills no member, so the index stays where it is.
          case RecordType::BinaryLibrary: Library(); break;
          case RecordType::BinaryObjectString:
            if (m.type.binary != BinaryType::String) Fail("string object for member " + m.name, at);
            // Inline objects also go through refs_, like references, so that other members can
            // share them by id.
            refs_.push_back({member++, ObjectString(), at});
            break;
          case RecordType::ArraySinglePrimitive:
          case RecordType::BinaryArray:
            if (m.type.binary != BinaryType::PrimitiveArray) Fail("array for member " + m.name, at);
            refs_.push_back({member++, Array(static_cast<RecordType>(in_[at])), at});
            break;
          case RecordType::MemberReference: refs_.push_back({member++, Id("reference"), at}); break;
          case RecordType::ObjectNull: SetNull(member++); break;
          case RecordType::ObjectNullMultiple256: nullRun = NullRun(U8("null count"), member, at); break;
          case RecordType::ObjectNullMultiple: nullRun = NullRun(I32("null count"), member, at); break;
          default: Fail("unexpected record type " + std::to_string(in_[at]) + " for member " + m.name, at);
        }
        continue;
      }
      size_t at = pos_;
      switch (static_cast<RecordType>(U8("record type"))) {
        case RecordType::BinaryLibrary: Library(); break;
        case RecordType::ClassWithMembersAndTypes:
          if (haveClass_) Fail("more than one class record", at);
          ClassHeader();
          inMembers = true;
          member = 0;
          break;
        case RecordType::BinaryObjectString: ObjectString(); break;
        case RecordType::ArraySinglePrimitive:
        case RecordType::BinaryArray: Array(static_cast<RecordType>(in_[at])); break;
        case RecordType::MessageEnd: return Finish();
        default: Fail("unsupported record type " + std::to_string(in_[at]), at);
      }
    }
  }

 private:
  // Says what an id stands for. The object itself sits in strings_ or arrays_; a class entry uses
  // its index for nothing.
  struct Stored {
    enum class Kind : uint8_t { Class, String, Array } kind;
    size_t index;               // into strings_ or arrays_
    size_t takenBy = SIZE_MAX;  // first member that received it
  };
  // One member's claim on an object id, settled in Finish. The offset is kept so that an error
  // found that late still points at the record that made the claim.
  struct Pending {
    size_t member;
    int32_t id;
    size_t offset;
  };

  [[noreturn]] void Fail(std::string why, size_t at) { throw Reject{std::move(why), at}; }
  [[noreturn]] void Fail(std::string why) { Fail(std::move(why), pos_); }
  size_t Remaining() const { return in_.size() - pos_; }
  void Need(size_t n, const char* what) {
    // Compares with the bytes left instead of adding n to pos_, so a huge n cannot wrap around.
    if (n > Remaining()) Fail(std::string("truncated ") + what);
  }
  uint8_t U8(const char* what) {
    Need(1, what);
    return in_[pos_++];
  }
  int32_t I32(const char* what) {
    Need(4, what);
    // Widened to unsigned before shifting, so a top byte of 0x80 or more does not overflow a
    // signed int.
    uint32_t u = static_cast<uint32_t>(in_[pos_]) | static_cast<uint32_t>(in_[pos_ + 1]) << 8 |
                 static_cast<uint32_t>(in_[pos_ + 2]) << 16 | static_cast<uint32_t>(in_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  int32_t Id(const char* what) {
    int32_t id = I32(what);
    // pos_ has already moved past the id, so stepping back 4 reports where it began. Negative ids
    // are accepted.
    if (id == 0) Fail(std::string(what) + " id 0", pos_ - 4);
    return id;
  }
  // A length-prefixed UTF-8 string: 7 bits of the byte count per byte, low group first, at most
  // five bytes and at most 2^31-1.
  std::string Lps(const char* what) {
    size_t at = pos_;
    uint32_t n = 0;
    for (int i = 0;; ++i) {
      uint8_t b = U8(what);
      // The fifth byte can add only bits 28 to 30, hence the limit of 7 and no continuation bit. A
      // shorter case: AC 02 gives 44 + (2 << 7) = 300.
      if (i == 4) {
        if (b > 0x07) Fail(std::string("bad length of ") + what, at);
        n |= static_cast<uint32_t>(b) << 28;
        break;
      }
      n |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    Need(n, what);
    const uint8_t* p = in_.data() + pos_;
    if (!ValidUtf8(p, n)) Fail(std::string("invalid UTF-8 in ") + what, pos_);
    pos_ += n;
    return std::string(reinterpret_cast<const char*>(p), n);
  }
  std::vector<uint8_t> Elements(PrimitiveType t, int32_t count, const char* what) {
    size_t width = PrimitiveWidth(t);
    if (count < 0) Fail(std::string("negative length of ") + what);
    // Multiplied in 64 bits and checked before the copy is made, so a false count cannot cause a
    // large allocation.
    if (static_cast<uint64_t>(count) * width > Remaining()) Fail(std::string("truncated ") + what);
    size_t n = static_cast<size_t>(count) * width;
    const uint8_t* p = in_.data() + pos_;
    if (t == PrimitiveType::Boolean)
      for (size_t i = 0; i < n; ++i)
        if (p[i] > 1) Fail("boolean byte other than 0 or 1", pos_ + i);
    pos_ += n;
    return std::vector<uint8_t>(p, p + n);
  }
  PrimitiveType Primitive(const char* what) {
    size_t at = pos_;
    auto t = static_cast<PrimitiveType>(U8(what));
    // A width of 0 marks a type this reader does not take. Stopping it here means Elements works
    // with real widths.
    if (PrimitiveWidth(t) == 0) Fail("unsupported primitive type " + std::to_string(in_[at]), at);
    return t;
  }
  void Register(int32_t id, Stored::Kind kind, size_t index, size_t at) {
    // Classes, strings and arrays share one id space, so a string may not reuse an array's id.
    // Library ids are kept apart in libraries_.
    if (!objects_.emplace(id, Stored{kind, index}).second) Fail("duplicate object id " + std::to_string(id), at);
  }

  void Header() {
    if (U8("header") != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) Fail("not a serialization header", 0);
    rootId_ = I32("header");
    I32("header");  // header id: meaningful only to remoting messages
    int32_t major = I32("header");
    int32_t minor = I32("header");
    // Both numbers have been read by now, so 8 bytes back is where the major version starts.
    if (major != 1 || minor != 0) Fail("unsupported format version", pos_ - 8);
  }

  void Library() {
    size_t at = pos_;
    int32_t id = Id("library");
    if (!libraries_.insert(id).second) Fail("duplicate library id " + std::to_string(id), at);
    Lps("library name");  // which library defines a class does not matter to us: classes match by name
  }

  void ClassHeader() {
    size_t at = pos_;
    classId_ = Id("class");
    Register(classId_, Stored::Kind::Class, 0, at);
    haveClass_ = true;
    className_ = Lps("class name");
    at = pos_;
    int32_t count = I32("member count");
    // Each member costs at least a one-byte name length and a type byte.
    if (count < 0 || static_cast<size_t>(count) > kMaxMembersForReader || static_cast<size_t>(count) * 2 > Remaining())
      Fail("bad member count " + std::to_string(count), at);
    // The count has been bounded, so this allocation is small. The vector keeps its size until
    // Finish, which keeps the indexes in refs_ and the references held in Run valid.
    members_.resize(static_cast<size_t>(count));
    std::unordered_set<std::string> names;
    for (auto& m : members_) {
      at = pos_;
      m.name = Lps("member name");
      if (!names.insert(m.name).second) Fail("duplicate member name " + m.name, at);
    }
    for (auto& m : members_) {
      at = pos_;
      auto bt = static_cast<BinaryType>(U8("member type"));
      if (bt != BinaryType::Primitive && bt != BinaryType::String && bt != BinaryType::PrimitiveArray)
        Fail("unsupported type " + std::to_string(in_[at]) + " of member " + m.name, at);
      m.type.binary = bt;
      m.type.primitive = PrimitiveType::Null;
    }
    // A second pass is needed because all the type bytes come first. For an int, a string and a
    // bool array there are three type bytes, then two primitive types, none for the string.
    for (auto& m : members_)
      if (m.type.binary != BinaryType::String) m.type.primitive = Primitive("member primitive type");
    at = pos_;
    int32_t library = I32("library reference");
    // Looked up at once, so the library record must come before the class; object references, by
    // contrast, may point forward.
    if (!libraries_.count(library)) Fail("class refers to an unknown library " + std::to_string(library), at);
  }

  int32_t ObjectString() {
    size_t at = pos_;
    int32_t id = Id("string");
    strings_.push_back(Lps("string value"));
    Register(id, Stored::Kind::String, strings_.size() - 1, at);
    return id;
  }

  int32_t Array(RecordType kind) {
    size_t at = pos_;
    int32_t id = Id("array");
    int32_t length;
    PrimitiveType t;
    if (kind == RecordType::ArraySinglePrimitive) {
      length = I32("array length");
      t = Primitive("array element type");
    } else {
      // Only the one-dimensional, zero-based shape: anything else is not a T[] member.
      size_t shapeAt = pos_;
      uint8_t shape = U8("array shape");
      if (shape != 0 && shape != 3) Fail("unsupported array shape " + std::to_string(shape), shapeAt);
      // These reads follow the stream's field order. The lower bound exists only for shape 3, and
      // && keeps it from being read for shape 0.
      if (I32("array rank") != 1) Fail("array rank other than 1", pos_ - 4);
      length = I32("array length");
      if (shape == 3 && I32("array lower bound") != 0) Fail("array lower bound other than 0", pos_ - 4);
      if (static_cast<BinaryType>(U8("array item type")) != BinaryType::Primitive)
        Fail("array of non-primitive items", pos_ - 1);
      t = Primitive("array element type");
    }
    arrays_.push_back({Value::Kind::PrimitiveArray, t, Elements(t, length, "array"), {}});
    Register(id, Stored::Kind::Array, arrays_.size() - 1, at);
    return id;
  }

  void SetNull(size_t member) {
    Member& m = members_[member];
    if (m.type.binary == BinaryType::Primitive) Fail("null for primitive member " + m.name);
    m.value = Value{};
  }
  size_t NullRun(int64_t count, size_t member, size_t at) {
    // The run includes the current member: at index 2 of 5 members it may cover at most 3. The
    // 64-bit parameter takes both the one-byte and the four-byte count.
    if (count < 1 || static_cast<uint64_t>(count) > members_.size() - member) Fail("bad null count", at);
    return static_cast<size_t>(count);
  }

  ClassRecord Finish() {
    if (pos_ != in_.size()) Fail("bytes after the message end");
    // The header named the root before any object was read, so the match can only be tested here.
    if (!haveClass_ || classId_ != rootId_) Fail("the root object is not a class record");
    // Every member owns its value; a shared object is copied, within a budget of the stream's own
    // size so that many references to one large array cannot multiply it.
    size_t copied = 0;
    for (auto& r : refs_) {
      auto it = objects_.find(r.id);
      if (it == objects_.end()) Fail("reference to missing object " + std::to_string(r.id), r.offset);
      Stored& s = it->second;
      Member& m = members_[r.member];
      // Array element types must match too: a Boolean array does not fit a member declared as an
      // Int32 array, and a reference to the class itself fits nothing.
      bool fits = (m.type.binary == BinaryType::String && s.kind == Stored::Kind::String) ||
                  (m.type.binary == BinaryType::PrimitiveArray && s.kind == Stored::Kind::Array &&
                   arrays_[s.index].primitive == m.type.primitive);
      if (!fits) Fail("object " + std::to_string(r.id) + " does not fit member " + m.name, r.offset);
      // The first taker gets the object by move, which leaves the store empty. Later takers
      // therefore copy from that member, found through takenBy.
      if (s.takenBy == SIZE_MAX) {
        m.value = s.kind == Stored::Kind::String
                      ? Value{Value::Kind::String, PrimitiveType::Null, {}, std::move(strings_[s.index])}
                      : std::move(arrays_[s.index]);
        s.takenBy = r.member;
      } else {
        const Value& first = members_[s.takenBy].value;
        // Only copies count. In a 1000-byte stream with a 400-byte array, the move is free, two
        // copies make 800, and a third makes 1200 and is refused.
        copied += first.bytes.size() + first.text.size();
        if (copied > in_.size()) Fail("shared objects larger than the stream", r.offset);
        m.value = first;
      }
    }
    ClassRecord out(std::move(className_));
    // Members keep their declared order; their contents are moved out, so Run can be used only
    // once per Parser.
    for (auto& m : members_) out.Add(std::move(m));
    return out;
  }

  static constexpr size_t kMaxMembersForReader = Reader::kMaxMembers;

  std::span<const uint8_t> in_;
  // The next unread byte; it only moves forward, and Need or Elements checks the bytes left before
  // it does.
  size_t pos_ = 0;
  int32_t rootId_ = 0;
  bool haveClass_ = false;
  int32_t classId_ = 0;
  std::string className_;
  std::vector<Member> members_;
  std::unordered_set<int32_t> libraries_;
  std::unordered_map<int32_t, Stored> objects_;
  std::vector<std::string> strings_;
  std::vector<Value> arrays_;
  std::vector<Pending> refs_;
};

}  // namespace

ReadResult Reader::Read(std::span<const uint8_t> bytes) {
  ReadResult r;
  try {
    // The record is set only when Run returns, so a rejected stream yields no half-filled record.
    r.record = Parser(bytes).Run();
  } catch (const Reject& e) {
    r.error = e.why;
    r.offset = e.offset;
  }
  return r;
}

}  // namespace dw::nrbf
