#pragma once
// States of the profile controller. The menu list is shared, not copied, and
// compares by identity: a list loaded again is a new list even with the same
// entries (menu entries have no value equality).
#include "features/auth/data/models/user_info.h"
#include "features/profile/domain/entities/menu_item.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace lk {

using MenuList = std::shared_ptr<const std::vector<MenuItem>>;

struct ProfileInitialState {
  bool operator==(const ProfileInitialState&) const = default;
};

struct ProfileLoadedState {
  QString nickname;
  QString userId;
  bool isVip = false;
  QString avatarUrl;
  QString vipExpireDate;
  bool isLoggedIn = false;
  MenuList menuList;

  ProfileLoadedState copyWith(MenuList menu) const {
    ProfileLoadedState next = *this;
    next.menuList = std::move(menu);
    return next;
  }
  static ProfileLoadedState signedOut(MenuList menu);
  // `now` decides the membership.
  static ProfileLoadedState signedIn(const UserInfo& info, MenuList menu, const QDateTime& now);
  bool operator==(const ProfileLoadedState&) const = default;
};

struct ProfileErrorState {
  QString message;
  bool operator==(const ProfileErrorState&) const = default;
};

using ProfileState = std::variant<ProfileInitialState, ProfileLoadedState, ProfileErrorState>;

}  // namespace lk
