// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>

#include "core/text_list.h"

namespace jovik {

// A read-only view of one of the core's line lists; rows are converted only when drawn.
class TextListModel : public QAbstractListModel, private TextListObserver {
 public:
  explicit TextListModel(TextList& lines);
  ~TextListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  void OnAppending(std::size_t index) override;
  void OnAppended() override;
  void OnClearing() override;
  void OnCleared() override;

  TextList& lines_;
};

}  // namespace jovik
