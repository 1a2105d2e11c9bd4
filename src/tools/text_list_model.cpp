// SPDX-License-Identifier: MIT
#include "tools/text_list_model.h"

namespace jovik {

TextListModel::TextListModel(TextList& lines) : lines_(lines) {
  lines_.SetObserver(this);
}

TextListModel::~TextListModel() {
  lines_.SetObserver(nullptr);
}

int TextListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const std::string_view line = lines_.at(static_cast<std::size_t>(index.row()));
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// Qt needs this call while the row count is still the old one, and OnAppended once the line is in.
void TextListModel::OnAppending(std::size_t index) {
  const int row = static_cast<int>(index);
  beginInsertRows({}, row, row);
}

void TextListModel::OnAppended() {
  endInsertRows();
}

void TextListModel::OnClearing() {
  beginResetModel();
}

void TextListModel::OnCleared() {
  endResetModel();
}

}  // namespace jovik
