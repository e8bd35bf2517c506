#include "platform/media/mpv_node.h"

#include <QVariantList>
#include <QVariantMap>

namespace lk {

MpvNodeBuilder::MpvNodeBuilder(const QVariant& value) { fill(root_, value); }

const char* MpvNodeBuilder::keep(const QString& text) {
  strings_.push_back(text.toUtf8());
  return strings_.back().constData();
}

void MpvNodeBuilder::fill(mpv_node& node, const QVariant& value) {
  node = mpv_node{};
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      node.format = MPV_FORMAT_NONE;
      return;
    case QMetaType::Bool:
      node.format = MPV_FORMAT_FLAG;
      node.u.flag = value.toBool() ? 1 : 0;
      return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      node.format = MPV_FORMAT_INT64;
      node.u.int64 = value.toLongLong();
      return;
    case QMetaType::Double:
    case QMetaType::Float:
      node.format = MPV_FORMAT_DOUBLE;
      node.u.double_ = value.toDouble();
      return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      const QVariantList items = value.toList();
      nodeArrays_.emplace_back(items.size());
      std::vector<mpv_node>& children = nodeArrays_.back();
      for (qsizetype i = 0; i < items.size(); ++i) fill(children[size_t(i)], items[i]);
      lists_.push_back(mpv_node_list{int(items.size()), children.data(), nullptr});
      node.format = MPV_FORMAT_NODE_ARRAY;
      node.u.list = &lists_.back();
      return;
    }
    case QMetaType::QVariantMap: {
      const QVariantMap map = value.toMap();
      nodeArrays_.emplace_back(map.size());
      keyArrays_.emplace_back(map.size());
      std::vector<mpv_node>& children = nodeArrays_.back();
      std::vector<char*>& keys = keyArrays_.back();
      size_t i = 0;
      for (auto it = map.cbegin(); it != map.cend(); ++it, ++i) {
        keys[i] = const_cast<char*>(keep(it.key()));
        fill(children[i], it.value());
      }
      lists_.push_back(mpv_node_list{int(map.size()), children.data(), keys.data()});
      node.format = MPV_FORMAT_NODE_MAP;
      node.u.list = &lists_.back();
      return;
    }
    default:
      node.format = MPV_FORMAT_STRING;
      node.u.string = const_cast<char*>(keep(value.toString()));
      return;
  }
}

QVariant MpvResultNode::toVariant(const mpv_node& node) {
  switch (node.format) {
    case MPV_FORMAT_STRING:
    case MPV_FORMAT_OSD_STRING:
      return QString::fromUtf8(node.u.string);
    case MPV_FORMAT_FLAG:
      return node.u.flag != 0;
    case MPV_FORMAT_INT64:
      return QVariant::fromValue<qint64>(node.u.int64);
    case MPV_FORMAT_DOUBLE:
      return node.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
      QVariantList items;
      for (int i = 0; i < node.u.list->num; ++i) items << toVariant(node.u.list->values[i]);
      return items;
    }
    case MPV_FORMAT_NODE_MAP: {
      QVariantMap map;
      for (int i = 0; i < node.u.list->num; ++i)
        map.insert(QString::fromUtf8(node.u.list->keys[i]), toVariant(node.u.list->values[i]));
      return map;
    }
    default:
      return {};
  }
}

}  // namespace lk
