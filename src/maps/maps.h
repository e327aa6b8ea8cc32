#pragma once
// The parameters and translations of inventory entries: the parameters map and the language map with
// their JSON and XML forms, and the table of language codes.

#include "maps/dictionary.h"
#include "maps/json_text.h"
#include "maps/language_map.h"
#include "maps/parameter_text.h"
#include "maps/parameters_map.h"
#include "maps/record_components.h"
