// The two languages the program speaks, here so that the writers of the files meant for people
// (the HTML5 page, the CSV headers) can take one without knowing of Qt. The league file, the JSON
// and the old text report and page are the same whatever the language.
#pragma once

namespace velmora {

enum class Language { Russian, English };

}  // namespace velmora
