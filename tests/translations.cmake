# Every text of the interface has its English translation in resources/translations/velmora_en.ts;
# a tr() text added without one fails here. The forms speak the locale's language
# (forms_language). The language chosen from LANG and LANGUAGE, and the translators installed for
# it, checked by tests/ui/language_test.cpp under real settings.
if(TARGET velmora_ui)
  add_test(NAME translations_complete
           COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/translations/check_ts.py
                   $<TARGET_FILE:Qt6::lupdate> ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/translations)
  set_tests_properties(translations_complete PROPERTIES LABELS ui TIMEOUT 60)
endif()

# The forms in Russian under the Russian and the C locales, in English under an English one.
if(TARGET velmora_ui)
  add_executable(forms_language ${CMAKE_CURRENT_LIST_DIR}/translations/forms_language.cpp)
  target_link_libraries(forms_language PRIVATE velmora_ui Qt6::Test)
  foreach(run "ru_RU|ru_RU.UTF-8|ru" "C|C|ru" "POSIX|POSIX|ru" "en_US|en_US.UTF-8|en")
    string(REPLACE "|" ";" fields "${run}")
    list(GET fields 0 name)
    list(GET fields 1 lang)
    list(GET fields 2 expected)
    add_test(NAME forms_language_${name} COMMAND forms_language)
    set_tests_properties(forms_language_${name} PROPERTIES
      LABELS ui TIMEOUT 120
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_ENABLE_HIGHDPI_SCALING=0;VELMORA_EXPECT_LANGUAGE=${expected}"
      ENVIRONMENT_MODIFICATION "LC_ALL=unset:;LC_MESSAGES=unset:;LANGUAGE=unset:;LANG=set:${lang}")
  endforeach()
endif()

if(TARGET language_test)
  target_compile_definitions(language_test PRIVATE
    VELMORA_TS_FILE="${PROJECT_SOURCE_DIR}/resources/translations/velmora_en.ts")
  # name | locale variables, comma-separated | the language it must give
  set(language_runs
      "C|LANG=C|ru"
      "POSIX|LANG=POSIX|ru"
      "C_LANGUAGE_en|LANG=C.UTF-8,LANGUAGE=en|ru"
      "ru_RU|LANG=ru_RU.UTF-8|ru"
      "en_US|LANG=en_US.UTF-8|en"
      "de_DE|LANG=de_DE.UTF-8|en"
      "de_DE_LANGUAGE_de_ru|LANG=de_DE.UTF-8,LANGUAGE=de:ru:en|ru"
      "ru_RU_LANGUAGE_en|LANG=ru_RU.UTF-8,LANGUAGE=en_GB:ru|en"
      "LC_MESSAGES_en|LANG=ru_RU.UTF-8,LC_MESSAGES=en_US.UTF-8|en")
  foreach(run ${language_runs})
    string(REPLACE "|" ";" fields "${run}")
    list(GET fields 0 name)
    list(GET fields 1 environment)
    list(GET fields 2 expected)
    # Only the locale variables named are set; the others from outside are dropped.
    set(modification LC_ALL=unset: LC_MESSAGES=unset: LANGUAGE=unset: LANG=unset:)
    string(REPLACE "," ";" environment "${environment}")
    foreach(variable ${environment})
      string(REPLACE "=" "=set:" variable "${variable}")
      list(APPEND modification "${variable}")
    endforeach()
    add_test(NAME language_${name} COMMAND language_test installsTranslationsOfSystemLanguage)
    set_tests_properties(language_${name} PROPERTIES
      LABELS ui TIMEOUT 60
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_EXPECT_LANGUAGE=${expected}"
      ENVIRONMENT_MODIFICATION "${modification}")
  endforeach()
endif()
