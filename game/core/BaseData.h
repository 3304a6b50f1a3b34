#pragma once

#include <tuple>

namespace tumblix {

/// Base of every record the data store persists. Neither flag is written to the store.
class BaseData {
  public:
    /// A record not flagged for upload.
    BaseData() = default;
    /// A record with the given upload flag.
    explicit BaseData(bool sendToPlayfab) : sendToPlayfab(sendToPlayfab) {}
    virtual ~BaseData() = default;
    BaseData(const BaseData&) = default;
    BaseData& operator=(const BaseData&) = default;

    /// Called just before the record is turned into JSON; the base does nothing.
    virtual void PreSave() {}

    /// Not read or written by any operation; default false.
    bool isChanged = false;
    /// The record is flagged for upload to the online service; set by the constructor.
    bool sendToPlayfab = false;

    /// No persisted fields of its own.
    static constexpr auto Fields() { return std::tuple{}; }
};

}  // namespace tumblix
