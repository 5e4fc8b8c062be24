#pragma once
// The compiled resources of the two programs.
#include "platform/widgets/resource_module.h"

namespace resources {

const platform::ResourceModule& Velan();
const platform::ResourceModule& Setup();

}  // namespace resources
