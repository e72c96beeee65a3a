<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CommandLine</name>
    <message>
        <source>Показать эту справку и выйти.</source>
        <translation>Show this help and exit.</translation>
    </message>
    <message>
        <source>Показать версию программы и выйти.</source>
        <translation>Show the program&apos;s version and exit.</translation>
    </message>
    <message>
        <source>Выгрузить лигу без окна в формате FORMAT: %1.</source>
        <translation>Export the league without a window as FORMAT: %1.</translation>
    </message>
    <message>
        <source>Записать выгрузку в FILE. Без него %1 идут на стандартный вывод; %2 требуют его.</source>
        <translation>Write the export to FILE. Without it %1 go to standard output; %2 need it.</translation>
    </message>
    <message>
        <source>%1 или %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>%1 и %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Таблица кругового турнира клана.</source>
        <translation>The table of a clan&apos;s round-robin league.</translation>
    </message>
    <message>
        <source>Файл лиги (.vlm): открыть его при запуске, а с --export выгрузить.</source>
        <translation>A league file (.vlm): opened at start, or exported with --export.</translation>
    </message>
    <message>
        <source>стандартный вывод: запись не удалась</source>
        <translation>standard output: the write failed</translation>
    </message>
    <message>
        <source>лишние аргументы: %1</source>
        <translation>unexpected arguments: %1</translation>
    </message>
    <message>
        <source>--output нужен только вместе с --export</source>
        <translation>--output goes only with --export</translation>
    </message>
    <message>
        <source>неизвестный формат выгрузки «%1»: нужен %2</source>
        <translation>unknown export format “%1”: use %2</translation>
    </message>
    <message>
        <source>--export: не указан файл лиги</source>
        <translation>--export: no league file given</translation>
    </message>
    <message>
        <source>--output: пустое имя файла</source>
        <translation>--output: empty file name</translation>
    </message>
    <message>
        <source>формат %1 пишется только в файл: укажите --output FILE</source>
        <translation>format %1 is written only to a file: give --output FILE</translation>
    </message>
    <message>
        <source>С --export: выгрузить и лигу, файл которой кончается раньше, чем должен, такой, какой она прочитана. Без него такой файл — ошибка с кодом 1.</source>
        <translation>With --export: export a league whose file ends early too, as it was read. Without it such a file is an error with status 1.</translation>
    </message>
    <message>
        <source>--allow-short нужен только вместе с --export</source>
        <translation>--allow-short goes only with --export</translation>
    </message>
    <message>
        <source>Файл лиги (.vlm): открыть его при запуске, а с --export выгрузить. С --export site или archive-json — папка архива клана.</source>
        <translation>A league file (.vlm): opened at start, or exported with --export. With --export site or archive-json, a clan archive&apos;s folder.</translation>
    </message>
    <message>
        <source>Открыть при запуске архив клана: папку DIR с файлами сезонов (.vlm).</source>
        <translation>Open a clan archive at start: the folder DIR of season files (.vlm).</translation>
    </message>
    <message>
        <source>--archive: не указана папка архива</source>
        <translation>--archive: no archive folder given</translation>
    </message>
    <message>
        <source>--archive открывает архив в окне; выгрузке архива папка даётся последним аргументом</source>
        <translation>--archive opens an archive in the window; an archive export takes the folder as its last argument</translation>
    </message>
    <message>
        <source>--export %1: не указана папка архива</source>
        <translation>--export %1: no archive folder given</translation>
    </message>
    <message>
        <source>формат %1 пишется только в папку: укажите --output DIR</source>
        <translation>format %1 is written only to a folder: give --output DIR</translation>
    </message>
    <message>
        <source>--allow-short нужен только вместе с --export или --post</source>
        <translation>--allow-short goes only with --export or --post</translation>
    </message>
    <message>
        <source>С картинкой (png-...): N точек на пиксель, от 1 до %1 (2 — для экранов телефонов).</source>
        <translation>With a picture (png-...): N dots to a pixel, from 1 to %1 (2 for phone screens).</translation>
    </message>
    <message>
        <source>С картинкой (png-...): цвета light (светлые) или dark (тёмные).</source>
        <translation>With a picture (png-...): light or dark colours.</translation>
    </message>
    <message>
        <source>--scale и --theme нужны только с картинкой: --export png-...</source>
        <translation>--scale and --theme go only with a picture: --export png-...</translation>
    </message>
    <message>
        <source>--scale: нужно целое число от 1 до %1, а не «%2»</source>
        <translation>--scale: needs a whole number from 1 to %1, not “%2”</translation>
    </message>
    <message>
        <source>--theme: нужно light или dark, а не «%1»</source>
        <translation>--theme: needs light or dark, not “%1”</translation>
    </message>
    <message>
        <source>Опубликовать турнирную таблицу лиги FILE в канал клана (картинка и строка итогов) без окна. Адрес вебхука — из переменной %1 или из параметров программы. Код 3 — публикация не удалась.</source>
        <translation>Post the standings of the league FILE to the clan&apos;s channel (a picture and a line of totals) without a window. The webhook URL comes from the variable %1 or from the program&apos;s settings. Status 3: the post failed.</translation>
    </message>
    <message>
        <source>публикация в канал не удалась: %1</source>
        <translation>the post to the channel failed: %1</translation>
    </message>
    <message>
        <source>--post не сочетается с --export и --output</source>
        <translation>--post does not go with --export or --output</translation>
    </message>
    <message>
        <source>--post: не указан файл лиги</source>
        <translation>--post: no league file given</translation>
    </message>
    <message>
        <source>Язык сообщений, окна и выгрузок для людей (html, pdf, заголовки csv, таблицы markdown, chat и bbcode): ru или en. Без него — язык системы.</source>
        <translation>The language of the messages, the window and the exports meant for people (html, pdf, the csv headers, the markdown, chat and bbcode tables): ru or en. Without it, the system&apos;s language.</translation>
    </message>
    <message>
        <source>неизвестный язык «%1»: нужен ru или en</source>
        <translation>unknown language “%1”: use ru or en</translation>
    </message>
</context>
<context>
    <name>Controls</name>
    <message>
        <source>Знак «%1» не записать в файл лиги: в кодировке Windows-1251 его нет, поэтому он не принят.</source>
        <translation>The character “%1” cannot be written to a league file: Windows-1251 has no such character, so it was not accepted.</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>Файл лиги обещает %1 игр, а в лиге их может быть не больше %2: файл повреждён.</source>
        <translation>The league file promises %1 games, but a league can hold at most %2: the file is damaged.</translation>
    </message>
    <message>
        <source>Файл лиги обещает %1 игроков, а в лиге их может быть не больше %2: файл повреждён.</source>
        <translation>The league file promises %1 players, but a league can hold at most %2: the file is damaged.</translation>
    </message>
    <message>
        <source>Файл лиги кончается раньше, чем должен: в нём обещано игроков %1 и игр %2, а прочитано игроков %3 и игр %4.</source>
        <translation>The league file ends too early: it promises %1 players and %2 games, but %3 players and %4 games were read.</translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>Картинка страницы %1 — это сам файл лиги: выгрузка заменила бы лигу.</source>
        <translation>The picture %1 of the page is the league file itself: the export would replace the league.</translation>
    </message>
    <message>
        <source>%1 — это сам файл лиги: выгрузка заменила бы лигу.</source>
        <translation>%1 is the league file itself: the export would replace the league.</translation>
    </message>
    <message>
        <source>Страница %1 легла бы на свою же картинку %2: выберите для страницы другое имя.</source>
        <translation>The page %1 would land on its own picture %2: choose another name for the page.</translation>
    </message>
    <message>
        <source>Картинки страницы %1 и %2 — один и тот же файл.</source>
        <translation>The pictures %1 and %2 of the page are one and the same file.</translation>
    </message>
</context>
<context>
    <name>ExportFormats</name>
    <message>
        <source>Страница HTML5...</source>
        <translation>HTML5 Page...</translation>
    </message>
    <message>
        <source>JSON...</source>
        <translation>JSON...</translation>
    </message>
    <message>
        <source>CSV таблица...</source>
        <translation>Standings CSV...</translation>
    </message>
    <message>
        <source>CSV игры...</source>
        <translation>Games CSV...</translation>
    </message>
    <message>
        <source>PDF...</source>
        <translation>PDF...</translation>
    </message>
    <message>
        <source>Туры текстом...</source>
        <translation>Rounds as text...</translation>
    </message>
    <message>
        <source>Календарь туров (iCalendar)...</source>
        <translation>Rounds calendar (iCalendar)...</translation>
    </message>
    <message>
        <source>Markdown (таблица для сайтов и чатов)</source>
        <translation>Markdown (a table for sites and chats)</translation>
    </message>
    <message>
        <source>Для чата (моноширинный блок)</source>
        <translation>For a chat (a monospaced block)</translation>
    </message>
    <message>
        <source>BBCode (таблица для форумов)</source>
        <translation>BBCode (a table for forums)</translation>
    </message>
    <message>
        <source>Картинка: турнирная таблица (PNG)...</source>
        <translation>Picture: standings (PNG)...</translation>
    </message>
    <message>
        <source>Картинка: перекрёстная таблица (PNG)...</source>
        <translation>Picture: crosstable (PNG)...</translation>
    </message>
    <message>
        <source>Картинка: расы (PNG)...</source>
        <translation>Picture: races (PNG)...</translation>
    </message>
    <message>
        <source>Картинка: прогноз (PNG)...</source>
        <translation>Picture: forecast (PNG)...</translation>
    </message>
    <message>
        <source>Text Files</source>
        <translation>Text Files</translation>
    </message>
    <message>
        <source>HTML Files</source>
        <translation>HTML Files</translation>
    </message>
    <message>
        <source>HTML5 Files</source>
        <translation>HTML5 Files</translation>
    </message>
    <message>
        <source>JSON Files</source>
        <translation>JSON Files</translation>
    </message>
    <message>
        <source>CSV Files</source>
        <translation>CSV Files</translation>
    </message>
    <message>
        <source>PDF Files</source>
        <translation>PDF Files</translation>
    </message>
    <message>
        <source>Velmora Files</source>
        <translation>Velmora Files</translation>
    </message>
</context>
<context>
    <name>UndoCommands</name>
    <message>
        <source>добавление игрока %1</source>
        <translation>adding player %1</translation>
    </message>
    <message>
        <source>удаление игрока %1</source>
        <translation>deleting player %1</translation>
    </message>
    <message>
        <source>изменение даты проведения лиги</source>
        <translation>changing the league&apos;s dates</translation>
    </message>
    <message>
        <source>изменение названия игры</source>
        <translation>changing a game&apos;s caption</translation>
    </message>
    <message>
        <source>изменение названия клана</source>
        <translation>changing the clan name</translation>
    </message>
    <message>
        <source>счёт %1</source>
        <translation>score %1</translation>
    </message>
    <message>
        <source>добавление игроков (%1)</source>
        <translation>adding players (%1)</translation>
    </message>
    <message>
        <source>переименование игрока %1 в %2</source>
        <translation>renaming player %1 to %2</translation>
    </message>
    <message>
        <source>смена расы игрока %1</source>
        <translation>changing the race of player %1</translation>
    </message>
    <message>
        <source>изменение правил лиги</source>
        <translation>changing the league&apos;s rules</translation>
    </message>
</context>
<context>
    <name>velmora::AboutDialog</name>
    <message>
        <source>Сделана 13.04.2004</source>
        <translation>Made on 13.04.2004</translation>
    </message>
    <message>
        <source>Специально для кланов</source>
        <translation>Made for clans</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Made</source>
        <translation>Made</translation>
    </message>
    <message>
        <source>by</source>
        <translation>by</translation>
    </message>
</context>
<context>
    <name>velmora::CrossTablePage</name>
    <message>
        <source>В</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>D</translation>
    </message>
    <message>
        <source>П</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Нет игры %1 против %2</source>
        <translation>No game %1 vs %2</translation>
    </message>
    <message>
        <source>%1 против %2: счёт повреждён («%3»), игра не учтена</source>
        <translation>%1 vs %2: damaged score (“%3”), game not counted</translation>
    </message>
    <message>
        <source>%1 против %2: не сыграна</source>
        <translation>%1 vs %2: not played</translation>
    </message>
    <message>
        <source>%1 выиграл у %2: %3</source>
        <translation>%1 beat %2: %3</translation>
    </message>
    <message>
        <source>%1 и %2: ничья %3</source>
        <translation>%1 and %2: draw %3</translation>
    </message>
    <message>
        <source>%1 проиграл %2: %3</source>
        <translation>%1 lost to %2: %3</translation>
    </message>
    <message>
        <source>Двойной щелчок по клетке открывает счёт игры</source>
        <translation>Double-click a cell to open the game&apos;s score</translation>
    </message>
    <message>
        <source>выигрыш</source>
        <translation>win</translation>
    </message>
    <message>
        <source>ничья</source>
        <translation>draw</translation>
    </message>
    <message>
        <source>проигрыш</source>
        <translation>loss</translation>
    </message>
    <message>
        <source>Счёт и результат — со стороны игрока строки; пустая клетка — игра не сыграна. Двойной щелчок по клетке открывает счёт этой игры.</source>
        <translation>Score and result are seen from the row player&apos;s side; an empty cell is a game not played. Double-click a cell to open that game&apos;s score.</translation>
    </message>
    <message>
        <source>На клетке: две цифры вводят её счёт со стороны игрока строки (32 — это 3:2), Delete делает игру несыгранной, стрелки ведут по клеткам.</source>
        <translation>On a cell: two digits enter its score from the row player&apos;s side (32 is 3:2), Delete makes the game unplayed, the arrow keys move between cells.</translation>
    </message>
    <message>
        <source>%1:… — теперь вторая цифра</source>
        <translation>%1:… — now the second digit</translation>
    </message>
    <message>
        <source>В счёте только цифры от 0 до 3</source>
        <translation>A score holds only the digits 0 to 3</translation>
    </message>
</context>
<context>
    <name>velmora::ForecastPage</name>
    <message>
        <source>№</source>
        <translation>#</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Макс.</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>Топ-3</source>
        <translation>Top 3</translation>
    </message>
    <message>
        <source>Ожид.</source>
        <translation>Exp.</translation>
    </message>
    <message>
        <source>Очки сейчас</source>
        <translation>Points now</translation>
    </message>
    <message>
        <source>Больше всего очков, которые ещё можно набрать</source>
        <translation>The most points that can still be reached</translation>
    </message>
    <message>
        <source>Шанс занять первое место</source>
        <translation>Chance of finishing first</translation>
    </message>
    <message>
        <source>Шанс занять место в первой тройке</source>
        <translation>Chance of finishing in the top three</translation>
    </message>
    <message>
        <source>Ожидаемые очки в конце лиги</source>
        <translation>Expected points at the end of the league</translation>
    </message>
    <message>
        <source>Как считается прогноз</source>
        <translation>How the forecast is made</translation>
    </message>
    <message>
        <source>Сила каждого игрока оценивается по сыгранным картам (модель Брэдли — Терри со слабым априорным допущением). Каждая несыгранная игра разыгрывается много раз серией самого частого в лиге формата, и каждая смоделированная итоговая таблица ранжируется так же, как таблица результатов. Шансы — доля сезонов, в которых игрок занял первое место или место в первой тройке.</source>
        <translation>Each player&apos;s strength is estimated from the maps played (a Bradley–Terry model with a weak prior). Every unplayed game is played out many times as a series of the league&apos;s most common format, and each simulated final table is ranked the same way as the results table. The chances are the share of seasons in which the player finished first or in the top three.</translation>
    </message>
    <message>
        <source>Расчёт…</source>
        <translation>Calculating…</translation>
    </message>
    <message>
        <source>Прогноз не рассчитан: %1</source>
        <translation>Forecast not calculated: %1</translation>
    </message>
    <message>
        <source>В лиге нет игроков.</source>
        <translation>The league has no players.</translation>
    </message>
    <message>
        <source>Все игры сыграны: таблица окончательная.</source>
        <translation>All games have been played: the table is final.</translation>
    </message>
    <message>
        <source>Шансы — по %1 смоделированным сезонам: сила игроков оценена по сыгранным картам, каждая несыгранная игра разыграна серией до %2 выигранных карт. Слова в последнем столбце доказаны для любых счетов оставшихся игр.</source>
        <translation>Chances from %1 simulated seasons: the players&apos; strength is estimated from the maps played, and each unplayed game is played out as a series to %2 maps won. The words in the last column are proved for every score of the games left.</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Что доказано для любых счетов оставшихся игр: «обеспечено» — никто уже не обойдёт, «недостижимо» — первым не стать ни при каких счетах</source>
        <translation>What is proved for every score of the games left: “secured” means no one can pass him any more, “out of reach” means no scores make him first</translation>
    </message>
    <message>
        <source>не определено</source>
        <translation>not decided</translation>
    </message>
    <message>
        <source>тройка обеспечена</source>
        <translation>top three secured</translation>
    </message>
    <message>
        <source>может войти в тройку</source>
        <translation>can still reach the top three</translation>
    </message>
    <message>
        <source>в тройку не войдёт</source>
        <translation>cannot reach the top three</translation>
    </message>
    <message>
        <source>1-е место обеспечено</source>
        <translation>1st place secured</translation>
    </message>
    <message>
        <source>1-е место недостижимо</source>
        <translation>1st place out of reach</translation>
    </message>
    <message>
        <source>1-е</source>
        <translation>1st</translation>
    </message>
</context>
<context>
    <name>velmora::MainWindow</name>
    <message>
        <source>Найти игру</source>
        <translation>Find Game</translation>
    </message>
    <message>
        <source>Только несыгранные</source>
        <translation>Unplayed only</translation>
    </message>
    <message>
        <source>Нажми два раза</source>
        <translation>Double-click</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Новая</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>Сохранить в текстовой файл...</source>
        <translation>Save as Text File...</translation>
    </message>
    <message>
        <source>Сделать html страницу...</source>
        <translation>Make HTML Page...</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Удалить игрока</source>
        <translation>Delete Player</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Такой игрок уже есть</source>
        <translation>This player is already on the roster</translation>
    </message>
    <message>
        <source>В лиге уже %1 игрок: больше игроков добавить нельзя</source>
        <translation>The league already has %1 players: no more can be added</translation>
    </message>
    <message>
        <source>Внимание</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Файл %1 изменён другой программой после того, как эта лига его прочла или записала. Заменить его?</source>
        <translation>The file %1 was changed by another program after this league read or wrote it. Replace it?</translation>
    </message>
    <message>
        <source>Файл лиги кончается раньше, чем должен: в нём обещано игроков %1 и игр %2, а прочитано игроков %3 и игр %4.</source>
        <translation>The league file ends too early: it promises %1 players and %2 games, but %3 players and %4 games were read.</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить в текстовой файл</source>
        <translation>Save as Text File</translation>
    </message>
    <message>
        <source>Сделать html страницу</source>
        <translation>Make HTML Page</translation>
    </message>
    <message>
        <source>Настройки игроков</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Счет игр</source>
        <translation>Game Scores</translation>
    </message>
    <message>
        <source>Таблица результатов</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Настройки игрока</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Введите имя игрока</source>
        <translation>Enter the player&apos;s name</translation>
    </message>
    <message>
        <source>Выберите расу</source>
        <translation>Choose a race</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Название клана</source>
        <translation>Clan name</translation>
    </message>
    <message>
        <source>Дата проведения лиги</source>
        <translation>League dates</translation>
    </message>
    <message>
        <source>Победы</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Проигрыши</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Изменить</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Кросс-таблица</source>
        <translation>Cross Table</translation>
    </message>
    <message>
        <source>Расы</source>
        <translation>Races</translation>
    </message>
    <message>
        <source>Прогноз</source>
        <translation>Forecast</translation>
    </message>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Последние файлы</source>
        <translation>Recent Files</translation>
    </message>
    <message>
        <source>Файла %1 больше нет: он убран из списка последних файлов.</source>
        <translation>The file %1 no longer exists: it has been taken off the list of recent files.</translation>
    </message>
    <message>
        <source>Туры</source>
        <translation>Rounds</translation>
    </message>
    <message>
        <source>Правила лиги...</source>
        <translation>League rules...</translation>
    </message>
</context>
<context>
    <name>velmora::MatchupPage</name>
    <message>
        <source>%1 против %2: серий %3, выиграно %4, ничьих %5, проиграно %6; карты %7:%8</source>
        <translation>%1 vs %2: %3 series, %4 won, %5 drawn, %6 lost; maps %7:%8</translation>
    </message>
    <message>
        <source>%1–%2–%3 из %4
%5:%6 (%7)</source>
        <translation>%1–%2–%3 of %4
%5:%6 (%7)</translation>
    </message>
    <message>
        <source>. Игра расы против самой себя: каждая решённая серия — и выигрыш, и поражение, каждая карта — и выиграна, и проиграна.</source>
        <translation>. A race playing itself: every decided series is both a win and a loss, every map both won and lost.</translation>
    </message>
    <message>
        <source>Строка — раса игрока, столбец — раса соперника. В клетке: выигрыши–ничьи–поражения из числа серий, под ними карты выигранные:проигранные и доля выигранных; цвет — эта доля (зелёный больше половины, красный меньше).</source>
        <translation>Row: the player&apos;s race; column: the opponent&apos;s race. In a cell: wins–draws–losses out of the series, below them maps won:lost and the share won; the colour is that share (green above half, red below).</translation>
    </message>
</context>
<context>
    <name>velmora::PlayerGamesDialog</name>
    <message>
        <source>Все игры данного игрока</source>
        <translation>All games of this player</translation>
    </message>
    <message>
        <source>Все игры данного игрока: %1</source>
        <translation>All games of this player: %1</translation>
    </message>
</context>
<context>
    <name>velmora::RaceMapsChart</name>
    <message>
        <source>Карты по расам не подсчитаны: счёт одной из игр повреждён (%1).</source>
        <translation>Maps by race not counted: the score of one of the games is damaged (%1).</translation>
    </message>
    <message>
        <source>Карты, выигранные и проигранные расами</source>
        <translation>Maps won and lost by race</translation>
    </message>
    <message>
        <source>выиграно</source>
        <translation>won</translation>
    </message>
    <message>
        <source>проиграно</source>
        <translation>lost</translation>
    </message>
</context>
<context>
    <name>velmora::RaceRecordView</name>
    <message>
        <source>Против рас:</source>
        <translation>Against races:</translation>
    </message>
    <message>
        <source>Против %1: серий %2, выиграно %3, ничьих %4, проиграно %5; карты %6:%7</source>
        <translation>Against %1: %2 series, %3 won, %4 drawn, %5 lost; maps %6:%7</translation>
    </message>
    <message>
        <source>Выигрыши–ничьи–поражения и карты против каждой расы</source>
        <translation>Wins–draws–losses and maps against each race</translation>
    </message>
    <message>
        <source>%1–%2–%3
карты %4:%5</source>
        <translation>%1–%2–%3
maps %4:%5</translation>
    </message>
</context>
<context>
    <name>velmora::Recovery</name>
    <message>
        <source>Файл восстановления повреждён, лига из него не открыта. Файл удалён.</source>
        <translation>The recovery file is damaged, so the league was not opened from it. The file has been deleted.</translation>
    </message>
    <message>
        <source>Восстановить несохранённую лигу?</source>
        <translation>Restore the unsaved league?</translation>
    </message>
    <message>
        <source>Лига ещё не была сохранена в файл. Последнее изменение: %1.</source>
        <translation>The league had not been saved to a file yet. Last change: %1.</translation>
    </message>
    <message>
        <source>Файл лиги: %1. Последнее изменение: %2.</source>
        <translation>League file: %1. Last change: %2.</translation>
    </message>
    <message>
        <source>Файл восстановления не прочитан: %1 Файл оставлен на месте.</source>
        <translation>The recovery file could not be read: %1 The file has been left in place.</translation>
    </message>
    <message>
        <source>Защита от сбоев отключена: %1 Папка: %2</source>
        <translation>Crash protection is off: %1 Folder: %2</translation>
    </message>
    <message>
        <source>%1 — файл, а не папка.</source>
        <translation>%1 is a file, not a folder.</translation>
    </message>
</context>
<context>
    <name>velmora::ScoreDialog</name>
    <message>
        <source>Счет</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Наберите счёт: 32 — это 3:2</source>
        <translation>Type the score: 32 is 3:2</translation>
    </message>
    <message>
        <source>%1:… — теперь вторая цифра</source>
        <translation>%1:… — now the second digit</translation>
    </message>
    <message>
        <source>В счёте только цифры от 0 до 3</source>
        <translation>A score holds only the digits 0 to 3</translation>
    </message>
</context>
<context>
    <name>velmora::PeriodField</name>
    <message>
        <source>Дата проведения лиги введена не полностью: год обеих дат должен быть указан.</source>
        <translation>The league dates are incomplete: both dates need a year.</translation>
    </message>
</context>
<context>
    <name>UnsavedChanges</name>
    <message>
        <source>без имени</source>
        <translation>untitled</translation>
    </message>
    <message>
        <source>Сохранить изменения в лиге «%1»?</source>
        <translation>Save the changes to the league “%1”?</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velmora::GameListModel</name>
    <message>
        <source>Игра вне таблицы.
Её название не называет ни одного игрока лиги, и её счёт не учитывается.</source>
        <translation>Outside the table.
Its caption names no player of the league, so its score is not counted.</translation>
    </message>
    <message>
        <source>Игра вне таблицы.
Её название называет только одного игрока лиги, %1; счёт засчитывается только ему.</source>
        <translation>Outside the table.
Its caption names only one player of the league, %1; the score counts for that player alone.</translation>
    </message>
</context>
<context>
    <name>velmora::GameCaptionDelegate</name>
    <message>
        <source>Игра больше не будет относиться к игрокам лиги, и её счёт перестанет учитываться. Изменить?</source>
        <translation>The game will no longer belong to players of the league, and its score will stop being counted. Change it?</translation>
    </message>
</context>
<context>
    <name>velmora::OutsideGamesStatus</name>
    <message>
        <source>Игры, чьё название не называет двух игроков лиги: на странице «Счет игр» они отмечены знаком, подсказка говорит почему.</source>
        <translation>Games whose caption does not name two players of the league: the games page marks them with a sign, and its tip says why.</translation>
    </message>
    <message>
        <source>Игр вне таблицы: %1</source>
        <translation>Games outside the table: %1</translation>
    </message>
</context>
<context>
    <name>velmora::PlayerNameDialog</name>
    <message>
        <source>Переименовать игрока</source>
        <translation>Rename Player</translation>
    </message>
    <message>
        <source>Переименовать</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Новое имя игрока «%1»:</source>
        <translation>New name for player “%1”:</translation>
    </message>
</context>
<context>
    <name>velmora::RosterActions</name>
    <message>
        <source>Переименовать…</source>
        <translation>Rename…</translation>
    </message>
    <message>
        <source>Раса</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>Добавить список…</source>
        <translation>Add a List…</translation>
    </message>
    <message>
        <source>Такой игрок уже есть</source>
        <translation>This player is already on the roster</translation>
    </message>
    <message>
        <source>Уже есть игрок «%1». Всё равно переименовать «%2» в «%3»?</source>
        <translation>There is already a player “%1”. Rename “%2” to “%3” anyway?</translation>
    </message>
    <message>
        <source>Удалить игрока %1 и его сыгранные игры (%2)?</source>
        <translation>Delete player %1 and the games he has played (%2)?</translation>
    </message>
    <message>
        <source>Уже есть игрок «%1». Добавить «%2» как другого игрока?</source>
        <translation>There is already a player “%1”. Add “%2” as another player?</translation>
    </message>
</context>
<context>
    <name>velmora::PlayerListDialog</name>
    <message>
        <source>Добавить список игроков</source>
        <translation>Add a List of Players</translation>
    </message>
    <message>
        <source>Списки игроков|*.txt;*.csv</source>
        <translation>Player lists|*.txt;*.csv</translation>
    </message>
    <message>
        <source>Из файла…</source>
        <translation>From a File…</translation>
    </message>
    <message>
        <source>Строка</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Один игрок в строке: «имя», «имя,раса», «имя;раса» или «имя&lt;Tab&gt;раса». Раса — название или буква (Zerg или Z), в любом регистре; строка без расы получит выбранную в окне: %1.</source>
        <translation>One player a line: “name”, “name,race”, “name;race” or “name&lt;Tab&gt;race”. A race is its name or letter (Zerg or Z), in either case; a line without one gets the race chosen in the window: %1.</translation>
    </message>
    <message>
        <source>Файл %1 слишком велик для списка игроков (больше 1 МБ).</source>
        <translation>The file %1 is too large for a list of players (over 1 MB).</translation>
    </message>
    <message>
        <source>не добавлен: знака «%1» нет в кодировке Windows-1251</source>
        <translation>not added: Windows-1251 has no “%1”</translation>
    </message>
    <message>
        <source>%1; уже есть похожий игрок «%2»</source>
        <translation>%1; there is already a player “%2” like it</translation>
    </message>
    <message>
        <source>не добавлен: нет имени</source>
        <translation>not added: no name</translation>
    </message>
    <message>
        <source>не добавлен: неизвестная раса «%1»</source>
        <translation>not added: unknown race “%1”</translation>
    </message>
    <message>
        <source>не добавлен: такой игрок уже есть</source>
        <translation>not added: this player is already on the roster</translation>
    </message>
    <message>
        <source>не добавлен: повтор строки %1</source>
        <translation>not added: the same as line %1</translation>
    </message>
    <message>
        <source>не добавлен: в лиге уже %1 игрок</source>
        <translation>not added: the league already has %1 players</translation>
    </message>
    <message>
        <source>Будет добавлено игроков: %1. Не добавлено строк: %2.</source>
        <translation>Players to add: %1. Lines not added: %2.</translation>
    </message>
    <message>
        <source>Уже есть игрок «%1». Добавить «%2» как другого игрока?</source>
        <translation>There is already a player “%1”. Add “%2” as another player?</translation>
    </message>
    <message>
        <source>«%1» (уже есть «%2»)</source>
        <translation>“%1” (there is already “%2”)</translation>
    </message>
    <message>
        <source>Эти имена похожи на имена других игроков: %1. Добавить их как других игроков?</source>
        <translation>These names are like those of other players: %1. Add them as other players?</translation>
    </message>
</context>
<context>
    <name>ArchiveTexts</name>
    <message>
        <source>Неизвестная ошибка.</source>
        <translation>Unknown error.</translation>
    </message>
    <message>
        <source>Показатели сезона не учтены.</source>
        <translation>The season&apos;s figures are left out.</translation>
    </message>
    <message>
        <source>Испорчен счёт игры: %1 Показатели сезона не учтены.</source>
        <translation>A game&apos;s score is damaged: %1 The season&apos;s figures are left out.</translation>
    </message>
    <message>
        <source>строка не в кодировке UTF-8</source>
        <translation>the line is not UTF-8</translation>
    </message>
    <message>
        <source>нет знака «=» между старым и новым именем</source>
        <translation>no “=” between the old and the new name</translation>
    </message>
    <message>
        <source>пустое имя по одну сторону от «=»</source>
        <translation>an empty name on one side of “=”</translation>
    </message>
    <message>
        <source>в имени есть знак, которого не может быть в файле лиги (Windows-1251)</source>
        <translation>a name holds a character no league file can hold (Windows-1251)</translation>
    </message>
    <message>
        <source>имя объединяется само с собой</source>
        <translation>a name is merged with itself</translation>
    </message>
    <message>
        <source>это имя уже объединено с «%1» строкой выше</source>
        <translation>this name is already merged with “%1” by a line above</translation>
    </message>
    <message>
        <source>строка замкнула бы круг имён</source>
        <translation>the line would close a circle of names</translation>
    </message>
    <message>
        <source>%1, строка %2: %3; строка пропущена.</source>
        <translation>%1, line %2: %3; the line is skipped.</translation>
    </message>
</context>
<context>
    <name>ArchiveExport</name>
    <message>
        <source>сайт заменяет свою папку целиком, а в %1 лежит сам архив %2: выберите другую папку</source>
        <translation>the site replaces its whole folder, and %1 holds the archive %2 itself: choose another folder</translation>
    </message>
    <message>
        <source>%1 — это файл сезона архива: выгрузка не заменяет файлы лиг</source>
        <translation>%1 is a season file of the archive: an export never replaces league files</translation>
    </message>
    <message>
        <source>%1 — это список переименований архива: выгрузка его не заменяет</source>
        <translation>%1 is the archive&apos;s list of renamed players: an export does not replace it</translation>
    </message>
    <message>
        <source>%1 лёг бы в архив как ещё один сезон: выберите другое имя</source>
        <translation>%1 would join the archive as one more season: choose another name</translation>
    </message>
    <message>
        <source>%1 — не папка: сайт пишется в папку</source>
        <translation>%1 is not a folder: the site is written to a folder</translation>
    </message>
    <message>
        <source>в папке %1 уже лежат другие файлы, а сайт заменяет папку целиком: выберите пустую папку или папку прежнего сайта</source>
        <translation>the folder %1 holds other files, and the site replaces its whole folder: choose an empty folder or the folder of an earlier site</translation>
    </message>
    <message>
        <source>%1: в папке нет ни одного файла лиги (.vlm)</source>
        <translation>%1: the folder holds no league file (.vlm)</translation>
    </message>
    <message>
        <source>%1: ни один сезон архива не прочитан</source>
        <translation>%1: no season of the archive could be read</translation>
    </message>
</context>
<context>
    <name>velmora::ArchiveWindow</name>
    <message>
        <source>Архив клана</source>
        <translation>Clan archive</translation>
    </message>
    <message>
        <source>Архив</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>Открыть папку…</source>
        <translation>Open Folder…</translation>
    </message>
    <message>
        <source>Экспорт сайта…</source>
        <translation>Export Site…</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сезоны</source>
        <translation>Seasons</translation>
    </message>
    <message>
        <source>Общая таблица</source>
        <translation>All-time table</translation>
    </message>
    <message>
        <source>Рейтинг</source>
        <translation>Ratings</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Личные встречи</source>
        <translation>Head to head</translation>
    </message>
    <message>
        <source>Архив не открыт: Архив → Открыть папку…</source>
        <translation>No archive open: Archive → Open Folder…</translation>
    </message>
    <message>
        <source>Чтение папки %1…</source>
        <translation>Reading the folder %1…</translation>
    </message>
    <message>
        <source>Папку %1 не прочитать: %2 Архив покажет её снова, когда она появится.</source>
        <translation>The folder %1 cannot be read: %2 The archive shows it again once it is back.</translation>
    </message>
    <message>
        <source>%1: в папке нет файлов лиг (.vlm)</source>
        <translation>%1: the folder holds no league files (.vlm)</translation>
    </message>
    <message>
        <source>%1: сезонов %2, из них прочитано %3; игроков %4</source>
        <translation>%1: %2 seasons, %3 of them read; %4 players</translation>
    </message>
    <message>
        <source>(обновляется…)</source>
        <translation>(updating…)</translation>
    </message>
    <message>
        <source>Папка архива клана</source>
        <translation>The clan archive&apos;s folder</translation>
    </message>
    <message>
        <source>Сначала откройте архив: Архив → Открыть папку…</source>
        <translation>Open an archive first: Archive → Open Folder…</translation>
    </message>
    <message>
        <source>Папка сайта архива</source>
        <translation>The archive site&apos;s folder</translation>
    </message>
    <message>
        <source>Папку %1 не прочитать: %2</source>
        <translation>The folder %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>В архиве нет ни одного прочитанного сезона: сайт не записан.</source>
        <translation>No season of the archive could be read: the site was not written.</translation>
    </message>
    <message>
        <source>Прежний сайт, если он был, остался как был.</source>
        <translation>The earlier site, if there was one, is as it was.</translation>
    </message>
    <message>
        <source>Сайт архива записан в папку %1: страниц %2. Откройте в ней index.html.</source>
        <translation>The archive&apos;s site is written to the folder %1: %2 pages. Open index.html in it.</translation>
    </message>
    <message>
        <source>%1 не прочитать: %2 Игроки не объединены.</source>
        <translation>%1 cannot be read: %2 The players were not merged.</translation>
    </message>
    <message>
        <source>Имя «%1» нельзя записать строкой aliases.txt (в нём « = », начальный # или пробелы по краям): переименуйте игрока в файлах сезонов.</source>
        <translation>The name “%1” cannot be written as a line of aliases.txt (it holds “ = ”, starts with # or has blanks at an end): rename the player in the season files.</translation>
    </message>
    <message>
        <source>%1 не записать: %2 Игроки не объединены.</source>
        <translation>%1 cannot be written: %2 The players were not merged.</translation>
    </message>
    <message>
        <source>Архив сезонов…</source>
        <translation>Season Archive…</translation>
    </message>
</context>
<context>
    <name>velmora::SeasonsPage</name>
    <message>
        <source>идёт</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Период</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>(без дат)</source>
        <translation>(no dates)</translation>
    </message>
    <message>
        <source>Игроков</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Сыграно</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Чемпион</source>
        <translation>Champion</translation>
    </message>
    <message>
        <source>Второе место</source>
        <translation>Runner-up</translation>
    </message>
    <message>
        <source>Примечание</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>velmora::AllTimePage</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Сезоны</source>
        <translation>Seasons</translation>
    </message>
    <message>
        <source>Игры</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Победы</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Ничьи</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>Поражения</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Карты</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Доля карт</source>
        <translation>Maps won</translation>
    </message>
    <message>
        <source>Титулы</source>
        <translation>Titles</translation>
    </message>
    <message>
        <source>Лучшее место</source>
        <translation>Best finish</translation>
    </message>
    <message>
        <source>Рейтинг</source>
        <translation>Rating</translation>
    </message>
</context>
<context>
    <name>velmora::RatingsPage</name>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>(предварительный)</source>
        <translation>(provisional)</translation>
    </message>
    <message>
        <source>Рейтинг</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>± 2 RD</source>
        <translation>± 2 RD</translation>
    </message>
    <message>
        <source>За последний сезон</source>
        <translation>Last season</translation>
    </message>
    <message>
        <source>Сезоны</source>
        <translation>Seasons</translation>
    </message>
    <message>
        <source>Предварительный рейтинг: отклонение больше 110, об игроке пока известно мало.</source>
        <translation>A provisional rating: its deviation is above 110, little is known of the player yet.</translation>
    </message>
    <message>
        <source>Рейтинг Glicko-2 по сезонам: каждый сезон — один период. Рейтинг ± два отклонения (RD) — где с большой вероятностью лежит настоящая сила игрока. Предварительные рейтинги (RD больше 110) стоят ниже остальных.</source>
        <translation>Glicko-2 ratings over the seasons: each season is one period. The rating ± two deviations (RD) is where the player&apos;s true strength most likely lies. Provisional ratings (RD above 110) stand below the rest.</translation>
    </message>
</context>
<context>
    <name>velmora::PlayerPage</name>
    <message>
        <source>И</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Игры</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>В</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Победы</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Ничьи</source>
        <translation>Draws</translation>
    </message>
    <message>
        <source>П</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Поражения</source>
        <translation>Losses</translation>
    </message>
    <message>
        <source>Карты</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>Объединить с…</source>
        <translation>Merge With…</translation>
    </message>
    <message>
        <source>Считать этого игрока тем же, что и другой: строка в aliases.txt архива</source>
        <translation>Count this player as another one: a line in the archive&apos;s aliases.txt</translation>
    </message>
    <message>
        <source>Сезон</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Раса</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>Рейтинг после</source>
        <translation>Rating after</translation>
    </message>
    <message>
        <source>Раса соперника</source>
        <translation>Opponent&apos;s race</translation>
    </message>
    <message>
        <source>Соперник</source>
        <translation>Opponent</translation>
    </message>
    <message>
        <source>Игрок:</source>
        <translation>Player:</translation>
    </message>
    <message>
        <source>Сезоны</source>
        <translation>Seasons</translation>
    </message>
    <message>
        <source>Рейтинг с полосой ± 2 RD и место по сезонам</source>
        <translation>Rating with its ± 2 RD band, and place, by season</translation>
    </message>
    <message>
        <source>Против рас, за все сезоны</source>
        <translation>Against each race, over all seasons</translation>
    </message>
    <message>
        <source>Личные встречи</source>
        <translation>Head to head</translation>
    </message>
    <message>
        <source>Рейтинг %1 ± %2</source>
        <translation>Rating %1 ± %2</translation>
    </message>
    <message>
        <source>(предварительный)</source>
        <translation>(provisional)</translation>
    </message>
    <message>
        <source>сезонов %1, титулов %2, очков %3</source>
        <translation>%1 seasons, %2 titles, %3 points</translation>
    </message>
    <message>
        <source>играл также как %1</source>
        <translation>also played as %1</translation>
    </message>
    <message>
        <source>Объединить игроков</source>
        <translation>Merge Players</translation>
    </message>
    <message>
        <source>Считать игрока «%1» тем же, что и:</source>
        <translation>Count the player “%1” as the same as:</translation>
    </message>
    <message>
        <source>Объединить</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>velmora::MeetingsPage</name>
    <message>
        <source>Сезон</source>
        <translation>Season</translation>
    </message>
    <message>
        <source>Счёт</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>победа</source>
        <translation>won</translation>
    </message>
    <message>
        <source>поражение</source>
        <translation>lost</translation>
    </message>
    <message>
        <source>ничья</source>
        <translation>drawn</translation>
    </message>
    <message>
        <source>против</source>
        <translation>against</translation>
    </message>
    <message>
        <source>Выберите двух игроков.</source>
        <translation>Choose two players.</translation>
    </message>
    <message>
        <source>Выберите двух разных игроков.</source>
        <translation>Choose two different players.</translation>
    </message>
    <message>
        <source>%1 и %2 ещё не встречались.</source>
        <translation>%1 and %2 have not met yet.</translation>
    </message>
    <message>
        <source>Всего игр: %1; у %2 побед %3, ничьих %4, поражений %5; карты %6–%7.</source>
        <translation>Games: %1; %2 won %3, drew %4, lost %5; maps %6–%7.</translation>
    </message>
</context>
<context>
    <name>OverdueStatus</name>
    <message>
        <source>Просрочено игр: %1 (срок их тура прошёл, см. «Туры»)</source>
        <translation>Overdue games: %1 (their round&apos;s deadline has passed, see “Rounds”)</translation>
    </message>
</context>
<context>
    <name>RulesText</name>
    <message>
        <source>Личные встречи</source>
        <translation>Head-to-head</translation>
    </message>
    <message>
        <source>Разница карт в личных встречах</source>
        <translation>Head-to-head map difference</translation>
    </message>
    <message>
        <source>Разница карт</source>
        <translation>Map difference</translation>
    </message>
    <message>
        <source>Выиграно карт</source>
        <translation>Maps won</translation>
    </message>
    <message>
        <source>Победы</source>
        <translation>Wins</translation>
    </message>
    <message>
        <source>Коэффициент Бергера</source>
        <translation>Sonneborn–Berger</translation>
    </message>
    <message>
        <source>личные встречи</source>
        <translation>head-to-head</translation>
    </message>
    <message>
        <source>разница карт в личных встречах</source>
        <translation>head-to-head map difference</translation>
    </message>
    <message>
        <source>разница карт</source>
        <translation>map difference</translation>
    </message>
    <message>
        <source>выиграно карт</source>
        <translation>maps won</translation>
    </message>
    <message>
        <source>победы</source>
        <translation>wins</translation>
    </message>
    <message>
        <source>коэффициент Бергера</source>
        <translation>Sonneborn–Berger</translation>
    </message>
    <message>
        <source>При равенстве очков: %1.</source>
        <translation>Level on points: %1.</translation>
    </message>
    <message>
        <source>строка не вида ключ=значение</source>
        <translation>a line that is not key=value</translation>
    </message>
    <message>
        <source>неизвестный или повторённый критерий</source>
        <translation>an unknown or repeated criterion</translation>
    </message>
    <message>
        <source>ключ tiebreak задан дважды</source>
        <translation>the key tiebreak given twice</translation>
    </message>
    <message>
        <source>Блок [velmora] в файле лиги повреждён (строка %1, «%2»: %3), лига открыта с правилом по умолчанию: при равенстве очков решает разница карт.</source>
        <translation>The [velmora] block of the league file is damaged (line %1, “%2”: %3); the league is opened with the default rule: map difference decides between players level on points.</translation>
    </message>
</context>
<context>
    <name>velmora::RoundsPage</name>
    <message>
        <source>Сроков нет: в периоде лиги нет двух дат дд.мм.гг.</source>
        <translation>No deadlines: the league&apos;s period does not hold two dates dd.mm.yy.</translation>
    </message>
    <message>
        <source>Сроков нет: в периоде лиги дата, которой нет в календаре.</source>
        <translation>No deadlines: the league&apos;s period holds a date that is not in the calendar.</translation>
    </message>
    <message>
        <source>Сроков нет: конец периода раньше его начала.</source>
        <translation>No deadlines: the period ends before it starts.</translation>
    </message>
    <message>
        <source>Состав игроков изменился: туры составлены заново по таблицам Бергера.</source>
        <translation>The roster has changed: the rounds have been planned anew by the Berger tables.</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Счёт</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Срок</source>
        <translation>Deadline</translation>
    </message>
    <message>
        <source>Копировать тур</source>
        <translation>Copy round</translation>
    </message>
    <message>
        <source>Тур, в котором выбрана строка, текстом для чата</source>
        <translation>The round of the selected row, as text for a chat</translation>
    </message>
    <message>
        <source>Туров нет: в лиге меньше двух игроков.</source>
        <translation>No rounds: the league has fewer than two players.</translation>
    </message>
    <message>
        <source>Сроки всех туров прошли.</source>
        <translation>Every round&apos;s deadline has passed.</translation>
    </message>
    <message>
        <source>Текущий тур: %1, до %2.</source>
        <translation>Current round: %1, until %2.</translation>
    </message>
    <message>
        <source>Просрочено игр: %1.</source>
        <translation>Overdue games: %1.</translation>
    </message>
    <message>
        <source>просрочена</source>
        <translation>overdue</translation>
    </message>
    <message>
        <source>Тур %1</source>
        <translation>Round %1</translation>
    </message>
    <message>
        <source>(текущий)</source>
        <translation>(current)</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>до %1</source>
        <translation>until %1</translation>
    </message>
    <message>
        <source>Вне туров</source>
        <translation>Outside the rounds</translation>
    </message>
</context>
<context>
    <name>velmora::RulesDialog</name>
    <message>
        <source>Правила лиги</source>
        <translation>League rules</translation>
    </message>
    <message>
        <source>Игроков с равными очками различают отмеченные критерии, по порядку сверху вниз. Когда критерий разделяет игроков, для каждой части, где игроки ещё равны, критерии применяются заново с первого. Кого не различил ни один критерий, остаются в порядке таблицы.</source>
        <translation>Players level on points are told apart by the ticked criteria, from the top down. When a criterion splits the players, the criteria start again from the first for each part still level. Players no criterion tells apart keep the table&apos;s order.</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>По умолчанию</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Только разница карт, как в таблице всегда</source>
        <translation>Map difference only, as the table has always ranked</translation>
    </message>
    <message>
        <source>Отметьте хотя бы один критерий.</source>
        <translation>Tick at least one criterion.</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LeaguePictures</name>
    <message>
        <source>И</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Карты</source>
        <translation>Maps</translation>
    </message>
    <message>
        <source>±</source>
        <translation>±</translation>
    </message>
    <message>
        <source>по состоянию на %1</source>
        <translation>as of %1</translation>
    </message>
    <message>
        <source>часть %1 из %2</source>
        <translation>part %1 of %2</translation>
    </message>
    <message>
        <source>Турнирная таблица</source>
        <translation>Standings</translation>
    </message>
    <message>
        <source>строки %1–%2, столбцы %3–%4</source>
        <translation>rows %1–%2, columns %3–%4</translation>
    </message>
    <message>
        <source>Счёт со стороны игрока строки: В — выигрыш, Н — ничья, П — проигрыш; пустая клетка — игра не сыграна.</source>
        <translation>The score from the row player&apos;s side: W a win, D a draw, L a loss; an empty cell is a game not played.</translation>
    </message>
    <message>
        <source>Перекрёстная таблица</source>
        <translation>Crosstable</translation>
    </message>
    <message>
        <source>Строка — раса игрока, столбец — раса соперника: выигрыши–ничьи–поражения из числа серий, под ними карты выигранные:проигранные и доля выигранных.</source>
        <translation>Row: the player&apos;s race, column: the opponent&apos;s: wins–draws–losses of the series, beneath them maps won:lost and the share won.</translation>
    </message>
    <message>
        <source>Расы друг против друга</source>
        <translation>Races against each other</translation>
    </message>
    <message>
        <source>Шансы — по %1 смоделированным сезонам; слова в последнем столбце следуют из одних очков и верны наверняка.</source>
        <translation>Chances from %1 simulated seasons; the words in the last column follow from the points alone and are certain.</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Игрок</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>В</source>
        <translation>W</translation>
    </message>
    <message>
        <source>Н</source>
        <translation>D</translation>
    </message>
    <message>
        <source>П</source>
        <translation>L</translation>
    </message>
    <message>
        <source>Очки</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Прогноз</source>
        <translation>Forecast</translation>
    </message>
</context>
<context>
    <name>ChannelPost</name>
    <message>
        <source>без пояснений</source>
        <translation>no explanation given</translation>
    </message>
    <message>
        <source>Адрес канала не задан: вставьте его в Правка → Параметры или задайте переменную VELMORA_WEBHOOK_URL.</source>
        <translation>No channel URL is set: paste it into Edit → Settings or set the variable VELMORA_WEBHOOK_URL.</translation>
    </message>
    <message>
        <source>Адрес канала неверен: нужен полный адрес вебхука, https://…</source>
        <translation>The channel URL is not valid: the whole webhook URL is needed, https://…</translation>
    </message>
    <message>
        <source>Адрес канала должен начинаться с https:// (http:// — только для адресов этой машины, 127.0.0.1 или localhost).</source>
        <translation>The channel URL must begin with https:// (http:// only for this machine&apos;s own addresses, 127.0.0.1 or localhost).</translation>
    </message>
    <message>
        <source>В лиге нет игроков; сыграно %1 из %2</source>
        <translation>The league has no players; %1 of %2 played</translation>
    </message>
    <message>
        <source>Лидер: %1, очков: %2; сыграно %3 из %4</source>
        <translation>Leader: %1, points: %2; %3 of %4 played</translation>
    </message>
    <message>
        <source>Канал не ответил за %1 с.</source>
        <translation>The channel did not answer within %1 s.</translation>
    </message>
    <message>
        <source>Канал ответил 429 (слишком много запросов) и просит подождать %1 с — дольше, чем ждёт программа (%2 с): опубликуйте позже.</source>
        <translation>The channel answered 429 (too many requests) and asks for a wait of %1 s, longer than the program waits (%2 s): post later.</translation>
    </message>
    <message>
        <source>Канал ответил %1%2: %3</source>
        <translation>The channel answered %1%2: %3</translation>
    </message>
    <message>
        <source> (и после ожидания, которого он просил)</source>
        <translation> (after the wait it asked for, too)</translation>
    </message>
    <message>
        <source>Не удалось связаться с каналом: %1</source>
        <translation>Could not reach the channel: %1</translation>
    </message>
    <message>
        <source>Публикация отменена.</source>
        <translation>The post was cancelled.</translation>
    </message>
</context>
<context>
    <name>velmora::CopyPiecesDialog</name>
    <message>
        <source>Сообщение %1 из %2: %3 знаков</source>
        <translation>Message %1 of %2: %3 characters</translation>
    </message>
    <message>
        <source>Картинка %1 из %2: %3 × %4 точек</source>
        <translation>Picture %1 of %2: %3 × %4 pixels</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>скопировано</source>
        <translation>copied</translation>
    </message>
</context>
<context>
    <name>velmora::ShareMenu</name>
    <message>
        <source>Копировать таблицу как…</source>
        <translation>Copy table as…</translation>
    </message>
    <message>
        <source>Копировать как картинку</source>
        <translation>Copy as picture</translation>
    </message>
    <message>
        <source>Таблица для чата</source>
        <translation>Table for a chat</translation>
    </message>
    <message>
        <source>Таблица не помещается в одно сообщение чата (до %1 знаков): она разделена на %2. Первое уже скопировано; вставьте его в чат, затем копируйте следующие по одному.</source>
        <translation>The table does not fit one chat message (up to %1 characters): it is split into %2. The first is copied already; paste it into the chat, then copy the next ones one at a time.</translation>
    </message>
    <message>
        <source>На этой странице нет картинки. Откройте таблицу результатов, кросс-таблицу, расы или прогноз и выберите «Копировать как картинку» там.</source>
        <translation>This page has no picture. Open the results table, the crosstable, the races or the forecast and choose “Copy as picture” there.</translation>
    </message>
    <message>
        <source>Картинки таблицы</source>
        <translation>Pictures of the table</translation>
    </message>
    <message>
        <source>Таблица слишком длинна для одной картинки, которую можно прочесть на телефоне: она разделена на %1 (до %2 строк в каждой). Первая уже скопирована; копируйте следующие по одной.</source>
        <translation>The table is too long for one picture that reads on a phone: it is split into %1 (up to %2 rows each). The first is copied already; copy the next ones one at a time.</translation>
    </message>
    <message>
        <source>Параметры...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Опубликовать в канал</source>
        <translation>Post to the channel</translation>
    </message>
</context>
<context>
    <name>velmora::ChannelSettingsDialog</name>
    <message>
        <source>Параметры</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Канал клана: адрес вебхука чат-сервера (в настройках канала — «Интеграции» → «Вебхуки» → «Копировать URL»). Файл → «Опубликовать в канал» отправляет туда картинку турнирной таблицы и строку итогов. Адрес — секрет: он хранится только в файле настроек, доступном лишь вам, и нигде не показывается целиком.</source>
        <translation>The clan&apos;s channel: the chat server&apos;s webhook URL (in the channel&apos;s settings: “Integrations” → “Webhooks” → “Copy URL”). File → “Post to the channel” sends the standings&apos; picture and a line of totals there. The URL is a secret: it is kept only in the settings file, which only you can read, and is never shown whole.</translation>
    </message>
    <message>
        <source>Вставьте новый адрес, https://…</source>
        <translation>Paste a new URL, https://…</translation>
    </message>
    <message>
        <source>Удалить адрес</source>
        <translation>Forget the URL</translation>
    </message>
    <message>
        <source>Адрес канала не задан.</source>
        <translation>No channel URL is set.</translation>
    </message>
    <message>
        <source>Сейчас: %1</source>
        <translation>Now: %1</translation>
    </message>
    <message>
        <source>Адрес канала ещё не задан. Вставьте адрес вебхука канала в Параметры — он запомнится, и публиковать можно будет в одно действие.</source>
        <translation>No channel URL is set yet. Paste the channel&apos;s webhook URL into Settings: it is remembered, and posting then takes one action.</translation>
    </message>
    <message>
        <source>Параметры…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>Публикация в канал…</source>
        <translation>Posting to the channel…</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Опубликовано в канал: %1</source>
        <translation>Posted to the channel: %1</translation>
    </message>
    <message>
        <source>Публикация в канал не удалась. %1</source>
        <translation>The post to the channel failed. %1</translation>
    </message>
</context>
<context>
    <name>velmora::ExportNotice</name>
    <message>
        <source>Открыть папку</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Открыть папку, в которую сохранён файл</source>
        <translation>Open the folder the file was saved in</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Папку %1 открыть не удалось.</source>
        <translation>The folder %1 could not be opened.</translation>
    </message>
</context>
<context>
    <name>ViewMenu</name>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Следующая страница</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>Предыдущая страница</source>
        <translation>Previous Page</translation>
    </message>
</context>
<context>
    <name>GameFilterModel</name>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Счёт</source>
        <translation>Score</translation>
    </message>
</context>
<context>
    <name>velmora::GamesFilterBar</name>
    <message>
        <source>Найти игру (Ctrl+F)</source>
        <translation>Find a game (Ctrl+F)</translation>
    </message>
    <message>
        <source>Только несыгранные</source>
        <translation>Unplayed only</translation>
    </message>
    <message>
        <source>Показано %1 из %2</source>
        <translation>Showing %1 of %2</translation>
    </message>
</context>
</TS>
