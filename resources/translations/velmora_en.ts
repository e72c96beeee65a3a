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
        <source>Язык сообщений, окна и выгрузок для людей (html, pdf, заголовки csv): ru или en. Без него — язык системы.</source>
        <translation>The language of the messages, the window and the exports meant for people (html, pdf, the csv headers): ru or en. Without it, the system&apos;s language.</translation>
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
        <source>Шансы — по %1 смоделированным сезонам: сила игроков оценена по сыгранным картам, каждая несыгранная игра разыграна серией до %2 выигранных карт. Слова в последнем столбце следуют из одних очков и верны наверняка.</source>
        <translation>Chances from %1 simulated seasons: the players&apos; strength is estimated from the maps played, and each unplayed game is played out as a series to %2 maps won. The words in the last column follow from the points alone and are certain.</translation>
    </message>
    <message>
        <source>По очкам</source>
        <translation>On points</translation>
    </message>
    <message>
        <source>Что следует из одних очков: «обеспечено» — никто уже не догонит, «недостижимо» — даже все победы не дадут догнать лидера</source>
        <translation>What the points alone settle: “secured” means no one can catch up any more, “out of reach” means even winning every game would not catch the leader</translation>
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
</context>
<context>
    <name>velmora::MainWindow</name>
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
        <source>Вы уверыны</source>
        <translation>Are you sure?</translation>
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
    <name>velmora::PeriodField</name>
    <message>
        <source>Дата проведения лиги введена не полностью: год обеих дат должен быть указан.</source>
        <translation>The league dates are incomplete: both dates need a year.</translation>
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
        <source>Найти игру</source>
        <translation>Find Game</translation>
    </message>
    <message>
        <source>Показано %1 из %2</source>
        <translation>Showing %1 of %2</translation>
    </message>
</context>
</TS>
