#include "features/bookshelf/data/models/banner_list_response.h"

#include "features/bookshelf/domain/entities/record_support.h"
#include "features/bookshelf/domain/entities/text_form.h"

namespace lk {

BannerListResponse BannerListResponse::fromJson(const JsonReader& json) {
  BannerListResponse out;
  const JsonReader banners = json.requireArray("banners");
  for (std::size_t i = 0; i < banners.size(); ++i) out.banners.push_back(BannerDto::fromJson(banners.at(i)));
  return out;
}

Json BannerListResponse::toJson() const { return {{"banners", record_support::json(banners)}}; }

QString BannerListResponse::toString() const {
  return TextForm(QStringLiteral("BannerListResponse")).field(QStringLiteral("banners"), banners).str();
}

size_t qHash(const BannerListResponse& value, size_t seed) { return record_support::hashJson(value.toJson(), seed); }

}  // namespace lk
