/*
 * Holds the current context of the run and a table from key to provider. AddData fills that table;
 * GetData and SetData look a key up without ever adding one.
 */
#include "storage/data/data_context.h"

namespace Jorvu {
namespace {

struct CurrentContext {
  engine::Ref<DataContext<>> context;
};

}  // namespace

DataContext<>* DataContext<>::context() { return engine::PerRun<CurrentContext>().context; }

void DataContext<>::SetContext(DataContext& current) {
  engine::PerRun<CurrentContext>().context = current;
}

void DataContext<>::AddData(std::string_view type, std::shared_ptr<IDataProvider> dataProvider,
                            bool updateValueIfExists) {
  // operator[] makes an empty slot for a new key, so one reference serves both a first
  // registration and a replacement.
  std::shared_ptr<IDataProvider>& registered = data[std::string(type)];
  // A null dataProvider takes the other branch and empties the slot, after which GetData gives
  // null as for an unknown key.
  if (registered && dataProvider && updateValueIfExists) {
    registered->SetValue(dataProvider->Boxed());
  } else {
    registered = std::move(dataProvider);
  }
}

std::shared_ptr<IDataProvider> DataContext<>::GetData(std::string_view type) const {
  const auto found = data.find(type);
  return found == data.end() ? nullptr : found->second;
}

void DataContext<>::SetData(std::string_view type, BoxedValue value) {
  if (const auto provider = GetData(type)) provider->SetValue(std::move(value));
}

}  // namespace Jorvu
