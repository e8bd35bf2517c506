#pragma once
// One hit of a search answer: the keys of a catalogue item (numbers read as
// any JSON number and cut to integers, jumpType "native" when absent), with
// no members.
#include "features/bookshelf/data/models/book_item_dto.h"

namespace lk {

using SearchJumpInfoDto = JumpInfoDto;

struct SearchItemDto : BookItemDto {
  // Fails with JsonReadError on a missing id, resourceType or title, or a value of another kind.
  static SearchItemDto fromJson(const JsonReader& json);
  // sortNum, groupId and albumId stay behind; the card has no members.
  Book toEntity() const;

  bool operator==(const SearchItemDto&) const = default;
};

}  // namespace lk
