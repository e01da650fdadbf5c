#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/object.h"
#include "engine/base/per_run.h"
#include "storage/data/property_data.h"

namespace Jorvu {

// For contexts of other kinds than DataContext, which know their values by number as well as by
// name.
class IDataContext {
 public:
  virtual ~IDataContext() = default;

  virtual std::shared_ptr<IDataProvider> GetData(int type) const = 0;
  virtual std::shared_ptr<IDataProvider> GetData(std::string_view type) const = 0;
  virtual void SetData(int type, BoxedValue value) = 0;
  virtual void SetData(std::string_view type, BoxedValue value) = 0;
};

template <class T = void>
class DataContext;

// The table of named observable values through which the game's state reaches its screens.
template <>
class DataContext<void> : public engine::Object {
 public:
  // The context that was created last; null before the first.
  static DataContext* context();

  // Under a key that is taken, updateValueIfExists keeps the registered provider, and so its
  // listeners, and gives it the new one's value, so that they hear of a real change only. Without
  // it the new provider takes its place.
  virtual void AddData(std::string_view type, std::shared_ptr<IDataProvider> dataProvider,
                       bool updateValueIfExists = true);
  // Null for a key that is not registered.
  virtual std::shared_ptr<IDataProvider> GetData(std::string_view type) const;
  // Ignores a key that is not registered.
  virtual void SetData(std::string_view type, BoxedValue value);

 protected:
  // Registers the providers. It runs before the object is the instance or the current context.
  virtual void Init() {}

 private:
  template <class>
  friend class DataContext;

  static void SetContext(DataContext& current);

  std::map<std::string, std::shared_ptr<IDataProvider>, std::less<>> data;
};

// A context with one instance for the run: `class GameData : public DataContext<GameData>`. T may
// keep its constructor private and make this base its friend.
template <class T>
class DataContext : public DataContext<> {
 public:
  static T& instance() {
    std::unique_ptr<T>& current = engine::PerRun<Slot>().instance;
    if (!current) {
      std::unique_ptr<T> created(new T());
      static_cast<DataContext<>&>(*created).Init();
      current = std::move(created);
      SetContext(*current);
    }
    return *current;
  }

 private:
  struct Slot {
    std::unique_ptr<T> instance;
  };
};

}  // namespace Jorvu
