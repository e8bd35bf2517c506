#pragma once
// The bookshelf layout setting of this run: the layout in force (fixed before
// the first frame), whether the user may choose one, and the stored choice.
// One instance per run, built by the start-up and provided by the root view.
#include "features/settings/domain/entities/bookshelf_layout.h"

#include <QCoroTask>

namespace lk {

class BookshelfLayoutRepository {
 public:
  virtual ~BookshelfLayoutRepository() = default;

  // The layout in force for this run; never changes.
  virtual BookshelfLayout activeLayout() const = 0;
  // Whether the user may choose a layout in this run.
  virtual bool customizationAvailable() const = 0;
  // The stored choice as last read or written.
  virtual BookshelfLayout savedLayout() const = 0;

  // Stores the choice for the next start. Fails (std::logic_error) when
  // customisation is unavailable or the store did not write it; the saved
  // layout then stays as it was.
  virtual QCoro::Task<void> saveLayout(BookshelfLayout layout) = 0;
};

}  // namespace lk
