# Writes the catalogue of string-table entries, one accessor per entry of the English tables, into the generated
# headers. It runs at configure time; a change of a table configures again.

# The accessor of an entry path: each "_" goes and the letter after it is upper-cased, "/" becomes "_", and the first
# letter is upper-cased. "Clan/Create/text_no_clan" gives Clan_Create_textNoClan.
function(localization_accessor path result)
    set(name "")
    set(upper_next FALSE)
    string(LENGTH "${path}" length)
    math(EXPR last "${length} - 1")
    foreach(i RANGE ${last})
        string(SUBSTRING "${path}" ${i} 1 c)
        if(c STREQUAL "_")
            set(upper_next TRUE)
        elseif(c STREQUAL "/")
            string(APPEND name "_")
            set(upper_next FALSE)
        else()
            if(upper_next)
                string(TOUPPER "${c}" c)
                set(upper_next FALSE)
            endif()
            string(APPEND name "${c}")
        endif()
    endforeach()
    string(SUBSTRING "${name}" 0 1 first)
    string(SUBSTRING "${name}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    set(${result} "${first}${rest}" PARENT_SCOPE)
endfunction()

function(localization_keys tables_folder output)
    set(body "")
    foreach(table Common UI)
        set(file ${tables_folder}/${table}.json)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        file(READ ${file} json)
        string(JSON count LENGTH "${json}")
        string(APPEND body "    /// The entries of the table \"${table}\".\n    struct ${table} {\n")
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON path MEMBER "${json}" ${i})
            localization_accessor("${path}" accessor)
            string(APPEND body "        static Key ${accessor}() { return Key(\"${table}\", \"${path}\"); }\n")
        endforeach()
        string(APPEND body "    };\n")
    endforeach()
    file(CONFIGURE OUTPUT ${output} @ONLY CONTENT
"// The catalogue of string-table entries, written by the build from the English tables. Do not edit.
#pragma once

#include \"ui/localization/localization_key.h\"

namespace Mitosa::Localization {

/// One accessor per entry; each call makes a new key.
struct LocalizationKeys {
    using Key = ::Mitosa::Core::Localization::LocalizationKey;

@body@};

}  // namespace Mitosa::Localization
")
endfunction()

localization_keys(${PROJECT_SOURCE_DIR}/assets/Localization/en ${PROJECT_BINARY_DIR}/generated/ui/localization/localization_keys.h)
