<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>Charset</name>
    <message>
        <source>Western European</source>
        <translation>Западноевропейская</translation>
    </message>
    <message>
        <source>Western European, the default</source>
        <translation>Западноевропейская, по умолчанию</translation>
    </message>
    <message>
        <source>Symbol, read as Western European</source>
        <translation>Символьная, читается как западноевропейская</translation>
    </message>
    <message>
        <source>Western European, Mac</source>
        <translation>Западноевропейская, Mac</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>Японская</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>Корейская</translation>
    </message>
    <message>
        <source>Korean, Johab</source>
        <translation>Корейская, Johab</translation>
    </message>
    <message>
        <source>Chinese, Simplified</source>
        <translation>Китайская, упрощённая</translation>
    </message>
    <message>
        <source>Chinese, Traditional</source>
        <translation>Китайская, традиционная</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Греческая</translation>
    </message>
    <message>
        <source>Turkish</source>
        <translation>Турецкая</translation>
    </message>
    <message>
        <source>Vietnamese</source>
        <translation>Вьетнамская</translation>
    </message>
    <message>
        <source>Hebrew</source>
        <translation>Иврит</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Арабская</translation>
    </message>
    <message>
        <source>Baltic</source>
        <translation>Балтийская</translation>
    </message>
    <message>
        <source>Cyrillic</source>
        <translation>Кириллица</translation>
    </message>
    <message>
        <source>Thai</source>
        <translation>Тайская</translation>
    </message>
    <message>
        <source>Central European</source>
        <translation>Центральноевропейская</translation>
    </message>
    <message>
        <source>DOS, United States</source>
        <translation>DOS, США</translation>
    </message>
</context>
<context>
    <name>CharsetMenu</name>
    <message>
        <source>&amp;Character set</source>
        <translation>&amp;Кодировка</translation>
    </message>
    <message>
        <source>None of the character sets could hold it all.</source>
        <translation>Ни одна из кодировок не вмещает всё.</translation>
    </message>
    <message>
        <source> could hold it: choose it in Fonts &gt; Character set.</source>
        <translation> может это вместить: выберите её в Шрифты &gt; Кодировка.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
    <message>
        <source> could hold it: choose one in Fonts &gt; Character set.</source>
        <translation> могут это вместить: выберите одну из них в Шрифты &gt; Кодировка.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>at most two files can be opened, SOURCE and DESTINATION; %1 were given</source>
        <translation>можно открыть не более двух файлов, ИСХОДНЫЙ и ЦЕЛЕВОЙ; указано %1</translation>
    </message>
    <message>
        <source>--language needs a language, such as de</source>
        <translation>--language требует язык, например ru</translation>
    </message>
    <message>
        <source>--memory needs the memory&apos;s file</source>
        <translation>--memory требует файл памяти переводов</translation>
    </message>
</context>
<context>
    <name>Count</name>
    <message numerus="yes">
        <source> %n translations whose keys it lacks are kept aside.</source>
        <translation>
            <numerusform> %n перевод, ключа которого в нём нет, отложен.</numerusform>
            <numerusform> %n перевода, ключей которых в нём нет, отложены.</numerusform>
            <numerusform> %n переводов, ключей которых в нём нет, отложены.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fill of %n empty entries</source>
        <translation>
            <numerusform>заполнение %n пустой записи</numerusform>
            <numerusform>заполнение %n пустых записей</numerusform>
            <numerusform>заполнение %n пустых записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing all %n entries.</source>
        <translation>
            <numerusform>Показана %n запись.</numerusform>
            <numerusform>Показаны все %n записи.</numerusform>
            <numerusform>Показаны все %n записей.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Showing %1 of %n entries: %2.</source>
        <translation>
            <numerusform>Показано %1 из %n записи: %2.</numerusform>
            <numerusform>Показано %1 из %n записей: %2.</numerusform>
            <numerusform>Показано %1 из %n записей: %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n texts</source>
        <translation>
            <numerusform>%n текст</numerusform>
            <numerusform>%n текста</numerusform>
            <numerusform>%n текстов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n unsaved changes in %1.</source>
        <translation>
            <numerusform>%n несохранённое изменение в %1.</numerusform>
            <numerusform>%n несохранённых изменения в %1.</numerusform>
            <numerusform>%n несохранённых изменений в %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%n translations kept aside, whose keys the source file lacks.</source>
        <translation>
            <numerusform>
%n перевод отложен: его ключа нет в исходном файле.</numerusform>
            <numerusform>
%n перевода отложены: их ключей нет в исходном файле.</numerusform>
            <numerusform>
%n переводов отложены: их ключей нет в исходном файле.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n translations in %1 have no key in the source file and will be removed. Save anyway?</source>
        <translation>
            <numerusform>%n перевод в %1 не имеет ключа в исходном файле и будет удалён. Всё равно сохранить?</numerusform>
            <numerusform>%n перевода в %1 не имеют ключа в исходном файле и будут удалены. Всё равно сохранить?</numerusform>
            <numerusform>%n переводов в %1 не имеют ключа в исходном файле и будут удалены. Всё равно сохранить?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>
%1: %n changed entries</source>
        <translation>
            <numerusform>
%1: %n изменённая запись</numerusform>
            <numerusform>
%1: %n изменённые записи</numerusform>
            <numerusform>
%1: %n изменённых записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n changes of %1 have no key in the table and were not restored.</source>
        <translation>
            <numerusform>%n изменение в %1 не имеет ключа в таблице и не было восстановлено.</numerusform>
            <numerusform>%n изменения в %1 не имеют ключа в таблице и не были восстановлены.</numerusform>
            <numerusform>%n изменений в %1 не имеют ключа в таблице и не были восстановлены.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Restored %n unsaved changes.</source>
        <translation>
            <numerusform>Восстановлено %n несохранённое изменение.</numerusform>
            <numerusform>Восстановлено %n несохранённых изменения.</numerusform>
            <numerusform>Восстановлено %n несохранённых изменений.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %n entries, %1 of them translated.</source>
        <translation>
            <numerusform>Экспортирована %n запись, из них переведено %1.</numerusform>
            <numerusform>Экспортировано %n записи, из них переведено %1.</numerusform>
            <numerusform>Экспортировано %n записей, из них переведено %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>import of %n translations</source>
        <translation>
            <numerusform>импорт %n перевода</numerusform>
            <numerusform>импорт %n переводов</numerusform>
            <numerusform>импорт %n переводов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported %n translations.</source>
        <translation>
            <numerusform>Импортирован %n перевод.</numerusform>
            <numerusform>Импортировано %n перевода.</numerusform>
            <numerusform>Импортировано %n переводов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n fuzzy entries were skipped.</source>
        <translation>
            <numerusform> Пропущена %n неточная запись.</numerusform>
            <numerusform> Пропущено %n неточные записи.</numerusform>
            <numerusform> Пропущено %n неточных записей.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> %n keys are not in the table: %1</source>
        <translation>
            <numerusform> %n ключа нет в таблице: %1</numerusform>
            <numerusform> %n ключей нет в таблице: %1</numerusform>
            <numerusform> %n ключей нет в таблице: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing was imported: %n translations cannot be stored in the destination&apos;s character set (%1):
%2</source>
        <translation>
            <numerusform>Ничего не импортировано: %n перевод нельзя сохранить в кодировке целевого файла (%1):
%2</numerusform>
            <numerusform>Ничего не импортировано: %n перевода нельзя сохранить в кодировке целевого файла (%1):
%2</numerusform>
            <numerusform>Ничего не импортировано: %n переводов нельзя сохранить в кодировке целевого файла (%1):
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n translated entries</source>
        <translation>
            <numerusform>%n переведённая запись</numerusform>
            <numerusform>%n переведённые записи</numerusform>
            <numerusform>%n переведённых записей</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n problems</source>
        <translation>
            <numerusform>%n проблема</numerusform>
            <numerusform>%n проблемы</numerusform>
            <numerusform>%n проблем</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n problems: %1</source>
        <translation>
            <numerusform>%n проблема: %1</numerusform>
            <numerusform>%n проблемы: %1</numerusform>
            <numerusform>%n проблем: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Nothing was filled: %n translations cannot be stored in the destination&apos;s character set (%1):
%2</source>
        <translation>
            <numerusform>Ничего не заполнено: %n перевод нельзя сохранить в кодировке целевого файла (%1):
%2</numerusform>
            <numerusform>Ничего не заполнено: %n перевода нельзя сохранить в кодировке целевого файла (%1):
%2</numerusform>
            <numerusform>Ничего не заполнено: %n переводов нельзя сохранить в кодировке целевого файла (%1):
%2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>fill of %n entries from memory</source>
        <translation>
            <numerusform>заполнение %n записи из памяти</numerusform>
            <numerusform>заполнение %n записей из памяти</numerusform>
            <numerusform>заполнение %n записей из памяти</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Filled %n empty translations from memory.</source>
        <translation>
            <numerusform>Из памяти заполнен %n пустой перевод.</numerusform>
            <numerusform>Из памяти заполнено %n пустых перевода.</numerusform>
            <numerusform>Из памяти заполнено %n пустых переводов.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Glossary %1 attached: %n terms.</source>
        <translation>
            <numerusform>Глоссарий %1 подключён: %n термин.</numerusform>
            <numerusform>Глоссарий %1 подключён: %n термина.</numerusform>
            <numerusform>Глоссарий %1 подключён: %n терминов.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DialogService</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Восстановить</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Позже</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Отбросить</translation>
    </message>
    <message>
        <source>
This file is read-only or lies in a folder that cannot be written.
Choose another file.</source>
        <translation>
Этот файл доступен только для чтения или лежит в папке, куда нельзя записывать.
Выберите другой файл.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
</context>
<context>
    <name>EntryPane</name>
    <message>
        <source>Source text</source>
        <translation>Исходный текст</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Перевод</translation>
    </message>
    <message>
        <source>Previous source text</source>
        <translation>Прежний исходный текст</translation>
    </message>
    <message>
        <source>Key:</source>
        <translation>Ключ:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Исходный текст:</translation>
    </message>
    <message>
        <source>&amp;Translation:</source>
        <translation>Пе&amp;ревод:</translation>
    </message>
    <message>
        <source>Problems:</source>
        <translation>Проблемы:</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Комментарии:</translation>
    </message>
    <message>
        <source>Previous source:</source>
        <translation>Прежний исходный текст:</translation>
    </message>
    <message>
        <source>Memory:</source>
        <translation>Память:</translation>
    </message>
</context>
<context>
    <name>FindBar</name>
    <message>
        <source>F&amp;ind:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>&amp;Keys</source>
        <translation>&amp;Ключи</translation>
    </message>
    <message>
        <source>So&amp;urce</source>
        <translation>Ис&amp;ходные</translation>
    </message>
    <message>
        <source>Des&amp;tination</source>
        <translation>П&amp;ереводы</translation>
    </message>
    <message>
        <source>&amp;Match case</source>
        <translation>&amp;Учитывать регистр</translation>
    </message>
    <message>
        <source>Match a&amp;ccents</source>
        <translation>Учитывать &amp;диакритику</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>&amp;Заменить на:</translation>
    </message>
    <message>
        <source>Who&amp;le words</source>
        <translation>Целые с&amp;лова</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>Замени&amp;ть</translation>
    </message>
    <message>
        <source>Replace &amp;all</source>
        <translation>Заменить &amp;все</translation>
    </message>
</context>
<context>
    <name>GoToKeyDialog</name>
    <message>
        <source>Go to key</source>
        <translation>Перейти к ключу</translation>
    </message>
    <message>
        <source>&amp;Key:</source>
        <translation>&amp;Ключ:</translation>
    </message>
    <message>
        <source>More keys hold it: type more of the key.</source>
        <translation>Это содержат несколько ключей: введите больше символов ключа.</translation>
    </message>
</context>
<context>
    <name>LongTextEditor</name>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>В&amp;ставить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
</context>
<context>
    <name>Manual</name>
    <message>
        <source>1. What parlex is for</source>
        <translation>1. Для чего нужен parlex</translation>
    </message>
    <message>
        <source>2. The window</source>
        <translation>2. Окно</translation>
    </message>
    <message>
        <source>3. A typical session</source>
        <translation>3. Типичный сеанс</translation>
    </message>
    <message>
        <source>4. Language files</source>
        <translation>4. Языковые файлы</translation>
    </message>
    <message>
        <source>What a line means</source>
        <translation>Что означает строка</translation>
    </message>
    <message>
        <source>What parlex writes</source>
        <translation>Что записывает parlex</translation>
    </message>
    <message>
        <source>5. Commands and shortcuts</source>
        <translation>5. Команды и сочетания клавиш</translation>
    </message>
    <message>
        <source>File menu</source>
        <translation>Меню «Файл»</translation>
    </message>
    <message>
        <source>Edit menu</source>
        <translation>Меню «Правка»</translation>
    </message>
    <message>
        <source>Fonts menu</source>
        <translation>Меню «Шрифты»</translation>
    </message>
    <message>
        <source>Special functions menu</source>
        <translation>Меню «Особые функции»</translation>
    </message>
    <message>
        <source>Help menu</source>
        <translation>Меню «Справка»</translation>
    </message>
    <message>
        <source>When commands are available</source>
        <translation>Когда команды доступны</translation>
    </message>
    <message>
        <source>6. Unsaved changes and recovery after a crash</source>
        <translation>6. Несохранённые изменения и восстановление после сбоя</translation>
    </message>
    <message>
        <source>7. The grid and editing</source>
        <translation>7. Таблица и редактирование</translation>
    </message>
    <message>
        <source>Moving around</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>Editing a text</source>
        <translation>Редактирование текста</translation>
    </message>
    <message>
        <source>The entry pane</source>
        <translation>Панель записи</translation>
    </message>
    <message>
        <source>Copy, cut and paste</source>
        <translation>Копирование, вырезание и вставка</translation>
    </message>
    <message>
        <source>Showing some of the entries</source>
        <translation>Показ части записей</translation>
    </message>
    <message>
        <source>8. Fonts and character sets</source>
        <translation>8. Шрифты и кодировки</translation>
    </message>
    <message>
        <source>INTL_FONT: the font face</source>
        <translation>INTL_FONT: гарнитура шрифта</translation>
    </message>
    <message>
        <source>INTL_CHARSET: the character set of the translation</source>
        <translation>INTL_CHARSET: кодировка перевода</translation>
    </message>
    <message>
        <source>Choosing the character set</source>
        <translation>Выбор кодировки</translation>
    </message>
    <message>
        <source>9. Loading and saving in detail</source>
        <translation>9. Загрузка и сохранение подробно</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>Сохранение</translation>
    </message>
    <message>
        <source>Your files are safe</source>
        <translation>Ваши файлы в безопасности</translation>
    </message>
    <message>
        <source>The remembered folder</source>
        <translation>Запомненная папка</translation>
    </message>
    <message>
        <source>10. Finding, replacing and filling</source>
        <translation>10. Поиск, замена и заполнение</translation>
    </message>
    <message>
        <source>Find next empty entry (F11)</source>
        <translation>Найти следующую пустую запись (F11)</translation>
    </message>
    <message>
        <source>Find previous empty entry (Shift+F11)</source>
        <translation>Найти предыдущую пустую запись (Shift+F11)</translation>
    </message>
    <message>
        <source>Find and replace (Ctrl+F, Ctrl+H)</source>
        <translation>Поиск и замена (Ctrl+F, Ctrl+H)</translation>
    </message>
    <message>
        <source>Go to key (Ctrl+L)</source>
        <translation>Перейти к ключу (Ctrl+L)</translation>
    </message>
    <message>
        <source>Fill all empty entries (F12)</source>
        <translation>Заполнить все пустые записи (F12)</translation>
    </message>
    <message>
        <source>Problems in the translation (Ctrl+F11)</source>
        <translation>Проблемы в переводе (Ctrl+F11)</translation>
    </message>
    <message>
        <source>Compare with previous source</source>
        <translation>Сравнение с прежним исходным файлом</translation>
    </message>
    <message>
        <source>11. The batch tool parlex-cli</source>
        <translation>11. Пакетная утилита parlex-cli</translation>
    </message>
    <message>
        <source>Exchange with other translation tools</source>
        <translation>Обмен с другими инструментами перевода</translation>
    </message>
    <message>
        <source>Checking translations</source>
        <translation>Проверка переводов</translation>
    </message>
    <message>
        <source>12. Messages</source>
        <translation>12. Сообщения</translation>
    </message>
    <message>
        <source>13. Files and settings</source>
        <translation>13. Файлы и настройки</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Команда</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Сочетание клавиш</translation>
    </message>
    <message>
        <source>Tool button</source>
        <translation>Кнопка панели</translation>
    </message>
    <message>
        <source>What it does</source>
        <translation>Что она делает</translation>
    </message>
    <message>
        <source>Load source file</source>
        <translation>Загрузить исходный файл</translation>
    </message>
    <message>
        <source>(Rel-)Load source file</source>
        <translation>(Пере)загрузить исходный файл</translation>
    </message>
    <message>
        <source>Save source file</source>
        <translation>Сохранить исходный файл</translation>
    </message>
    <message>
        <source>Save source file as</source>
        <translation>Сохранить исходный файл как</translation>
    </message>
    <message>
        <source>Load destination file</source>
        <translation>Загрузить целевой файл</translation>
    </message>
    <message>
        <source>(Rel-)Load destination file</source>
        <translation>(Пере)загрузить целевой файл</translation>
    </message>
    <message>
        <source>Save destination file</source>
        <translation>Сохранить целевой файл</translation>
    </message>
    <message>
        <source>Save destination file as</source>
        <translation>Сохранить целевой файл как</translation>
    </message>
    <message>
        <source>Recent pairs</source>
        <translation>Недавние пары</translation>
    </message>
    <message>
        <source>Reopen last pair</source>
        <translation>Открыть последнюю пару снова</translation>
    </message>
    <message>
        <source>Export translation...</source>
        <translation>Экспорт перевода...</translation>
    </message>
    <message>
        <source>Import translation...</source>
        <translation>Импорт перевода...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Find...</source>
        <translation>Найти...</translation>
    </message>
    <message>
        <source>Replace...</source>
        <translation>Заменить...</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>Найти далее</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>Найти ранее</translation>
    </message>
    <message>
        <source>Copy source text</source>
        <translation>Копировать исходный текст</translation>
    </message>
    <message>
        <source>Set source file font</source>
        <translation>Шрифт исходного файла</translation>
    </message>
    <message>
        <source>Set destination file font</source>
        <translation>Шрифт целевого файла</translation>
    </message>
    <message>
        <source>Character set</source>
        <translation>Кодировка</translation>
    </message>
    <message>
        <source>Find next empty entry</source>
        <translation>Найти следующую пустую запись</translation>
    </message>
    <message>
        <source>Find previous empty entry</source>
        <translation>Найти предыдущую пустую запись</translation>
    </message>
    <message>
        <source>Next problem</source>
        <translation>Следующая проблема</translation>
    </message>
    <message>
        <source>Go to key...</source>
        <translation>Перейти к ключу...</translation>
    </message>
    <message>
        <source>Fill all empty entries ...</source>
        <translation>Заполнить все пустые записи ...</translation>
    </message>
    <message>
        <source>Compare with previous source...</source>
        <translation>Сравнить с прежним исходным файлом...</translation>
    </message>
    <message>
        <source>Update charset</source>
        <translation>Обновить кодировку</translation>
    </message>
    <message>
        <source>Next entry</source>
        <translation>Следующая запись</translation>
    </message>
    <message>
        <source>Previous entry</source>
        <translation>Предыдущая запись</translation>
    </message>
    <message>
        <source>Next empty or problem entry</source>
        <translation>Следующая пустая или проблемная запись</translation>
    </message>
    <message>
        <source>Previous empty or problem entry</source>
        <translation>Предыдущая пустая или проблемная запись</translation>
    </message>
    <message>
        <source>Commit and go to next empty entry</source>
        <translation>Принять и перейти к следующей пустой записи</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Руководство</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>All the languages at once, and reports for CI</source>
        <translation>Все языки сразу и отчёты для CI</translation>
    </message>
    <message>
        <source>Spelling</source>
        <translation>Орфография</translation>
    </message>
    <message>
        <source>The translation memory</source>
        <translation>Память переводов</translation>
    </message>
    <message>
        <source>Add to memory...</source>
        <translation>Добавить в память...</translation>
    </message>
    <message>
        <source>Fill from memory...</source>
        <translation>Заполнить из памяти...</translation>
    </message>
    <message>
        <source>Insert suggestion 1, 2, 3</source>
        <translation>Вставить подсказку 1, 2, 3</translation>
    </message>
    <message>
        <source>Checks across rows, on screen and against a glossary</source>
        <translation>Проверки по нескольким строкам, на экране и по глоссарию</translation>
    </message>
</context>
<context>
    <name>ProblemMarks</name>
    <message>
        <source>source changed</source>
        <translation>исходный текст изменён</translation>
    </message>
    <message>
        <source>the translation was made for an earlier source text</source>
        <translation>перевод был сделан для прежнего исходного текста</translation>
    </message>
</context>
<context>
    <name>RecoveryJournal</name>
    <message>
        <source>the folder cannot be created</source>
        <translation>папку нельзя создать</translation>
    </message>
</context>
<context>
    <name>SpellingLanguageMenu</name>
    <message>
        <source>Spelling language</source>
        <translation>Язык проверки орфографии</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>(no suggestions)</source>
        <translation>(нет вариантов)</translation>
    </message>
    <message>
        <source>Add to dictionary</source>
        <translation>Добавить в словарь</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Пропустить</translation>
    </message>
</context>
<context>
    <name>SuggestionList</name>
    <message>
        <source>Suggestions from the memory</source>
        <translation>Подсказки из памяти переводов</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Дата:</translation>
    </message>
    <message>
        <source>30 September 2003</source>
        <translation>30 сентября 2003</translation>
    </message>
    <message>
        <source>Author:</source>
        <translation>Автор:</translation>
    </message>
    <message>
        <source>the parlex developers</source>
        <translation>разработчики parlex</translation>
    </message>
</context>
<context>
    <name>TFillForm</name>
    <message>
        <source>Fill empty entries</source>
        <translation>Заполнить пустые записи</translation>
    </message>
    <message>
        <source>Fill empty entries in the destination file</source>
        <translation>Заполнить пустые записи целевого файла</translation>
    </message>
    <message>
        <source>Entry:</source>
        <translation>Запись:</translation>
    </message>
    <message>
        <source>&amp;Do it!</source>
        <translation>&amp;Выполнить!</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&amp;Source file:</source>
        <translation>&amp;Исходный файл:</translation>
    </message>
    <message>
        <source>&amp;Destination file:</source>
        <translation>&amp;Целевой файл:</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Содержимое:</translation>
    </message>
    <message>
        <source>Load source file</source>
        <translation>Загрузить исходный файл</translation>
    </message>
    <message>
        <source>(Re-)Load source file</source>
        <translation>(Пере)загрузить исходный файл</translation>
    </message>
    <message>
        <source>Set font for source file</source>
        <translation>Задать шрифт исходного файла</translation>
    </message>
    <message>
        <source>Save source file</source>
        <translation>Сохранить исходный файл</translation>
    </message>
    <message>
        <source>Save source file as ...</source>
        <translation>Сохранить исходный файл как ...</translation>
    </message>
    <message>
        <source>Load destination file</source>
        <translation>Загрузить целевой файл</translation>
    </message>
    <message>
        <source>(Re-)Load destination file</source>
        <translation>(Пере)загрузить целевой файл</translation>
    </message>
    <message>
        <source>Set font for destination file</source>
        <translation>Задать шрифт целевого файла</translation>
    </message>
    <message>
        <source>Find next empty entry</source>
        <translation>Найти следующую пустую запись</translation>
    </message>
    <message>
        <source>Save destination file</source>
        <translation>Сохранить целевой файл</translation>
    </message>
    <message>
        <source>Save destination file as ...</source>
        <translation>Сохранить целевой файл как ...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>(Rel-)Load source file</source>
        <translation>(Пере)загрузить исходный файл</translation>
    </message>
    <message>
        <source>Save source file as</source>
        <translation>Сохранить исходный файл как</translation>
    </message>
    <message>
        <source>(Rel-)Load destination file</source>
        <translation>(Пере)загрузить целевой файл</translation>
    </message>
    <message>
        <source>Save destination file as</source>
        <translation>Сохранить целевой файл как</translation>
    </message>
    <message>
        <source>Recent &amp;pairs</source>
        <translation>&amp;Недавние пары</translation>
    </message>
    <message>
        <source>&amp;Reopen last pair</source>
        <translation>&amp;Открыть последнюю пару снова</translation>
    </message>
    <message>
        <source>&amp;Export translation...</source>
        <translation>&amp;Экспорт перевода...</translation>
    </message>
    <message>
        <source>&amp;Import translation...</source>
        <translation>И&amp;мпорт перевода...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Найти...</translation>
    </message>
    <message>
        <source>&amp;Replace...</source>
        <translation>&amp;Заменить...</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Find pre&amp;vious</source>
        <translation>Найти &amp;ранее</translation>
    </message>
    <message>
        <source>Copy source text</source>
        <translation>Копировать исходный текст</translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>Показ&amp;ать</translation>
    </message>
    <message>
        <source>&amp;All entries</source>
        <translation>&amp;Все записи</translation>
    </message>
    <message>
        <source>&amp;Empty translations</source>
        <translation>&amp;Пустые переводы</translation>
    </message>
    <message>
        <source>&amp;Translated</source>
        <translation>П&amp;ереведённые</translation>
    </message>
    <message>
        <source>&amp;Changed since load or save</source>
        <translation>&amp;Изменённые после загрузки или сохранения</translation>
    </message>
    <message>
        <source>&amp;Source changed</source>
        <translation>&amp;Сменился исходный текст</translation>
    </message>
    <message>
        <source>F&amp;onts</source>
        <translation>&amp;Шрифты</translation>
    </message>
    <message>
        <source>Set &amp;source file font</source>
        <translation>Шрифт &amp;исходного файла</translation>
    </message>
    <message>
        <source>Set &amp;destination file font</source>
        <translation>Шрифт &amp;целевого файла</translation>
    </message>
    <message>
        <source>S&amp;pecial functions</source>
        <translation>&amp;Особые функции</translation>
    </message>
    <message>
        <source>Find previous empty entry</source>
        <translation>Найти предыдущую пустую запись</translation>
    </message>
    <message>
        <source>Next problem</source>
        <translation>Следующая проблема</translation>
    </message>
    <message>
        <source>Go to key...</source>
        <translation>Перейти к ключу...</translation>
    </message>
    <message>
        <source>Fill all empty entries ...</source>
        <translation>Заполнить все пустые записи ...</translation>
    </message>
    <message>
        <source>Compare with previous source...</source>
        <translation>Сравнить с прежним исходным файлом...</translation>
    </message>
    <message>
        <source>Update charset</source>
        <translation>Обновить кодировку</translation>
    </message>
    <message>
        <source>Next entry</source>
        <translation>Следующая запись</translation>
    </message>
    <message>
        <source>Previous entry</source>
        <translation>Предыдущая запись</translation>
    </message>
    <message>
        <source>Next empty or problem entry</source>
        <translation>Следующая пустая или проблемная запись</translation>
    </message>
    <message>
        <source>Previous empty or problem entry</source>
        <translation>Предыдущая пустая или проблемная запись</translation>
    </message>
    <message>
        <source>Commit and go to next empty entry</source>
        <translation>Принять и перейти к следующей пустой записи</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Manual</source>
        <translation>&amp;Руководство</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Source file</source>
        <translation>Исходный файл</translation>
    </message>
    <message>
        <source>Destination file</source>
        <translation>Целевой файл</translation>
    </message>
    <message>
        <source>Ready.</source>
        <translation>Готово.</translation>
    </message>
    <message>
        <source>Line number: </source>
        <translation>Строка: </translation>
    </message>
    <message>
        <source>The text holds a line break, which a language file cannot store: each entry is one line. Remove the line break (it shows as a space) and try again.</source>
        <translation>Текст содержит перевод строки, который нельзя сохранить в языковом файле: каждая запись занимает одну строку. Удалите перевод строки (он показан пробелом) и попробуйте снова.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Loading source file replaces the keys and source texts. Translations follow their keys; those whose key the new file lacks are kept aside.
Continue?</source>
        <translation>Загрузка исходного файла заменяет ключи и исходные тексты. Переводы следуют за своими ключами; те, ключей которых нет в новом файле, откладываются.
Продолжить?</translation>
    </message>
    <message>
        <source>Source file was not (re)loaded.</source>
        <translation>Исходный файл не был (пере)загружен.</translation>
    </message>
    <message>
        <source>Source file does not exist!</source>
        <translation>Исходный файл не существует!</translation>
    </message>
    <message>
        <source>Source file was not loaded.</source>
        <translation>Исходный файл не был загружен.</translation>
    </message>
    <message>
        <source>Source file was successfully loaded.</source>
        <translation>Исходный файл успешно загружен.</translation>
    </message>
    <message>
        <source>Saved source file.</source>
        <translation>Исходный файл сохранён.</translation>
    </message>
    <message>
        <source>Source file has not been saved.</source>
        <translation>Исходный файл не был сохранён.</translation>
    </message>
    <message>
        <source>Save source language file as</source>
        <translation>Сохранить исходный языковой файл как</translation>
    </message>
    <message>
        <source>Loading destination file means losing all current data.
Continue?</source>
        <translation>Загрузка целевого файла означает потерю всех текущих данных.
Продолжить?</translation>
    </message>
    <message>
        <source>Destination file was not (re)loaded.</source>
        <translation>Целевой файл не был (пере)загружен.</translation>
    </message>
    <message>
        <source>Destination file does not exist!</source>
        <translation>Целевой файл не существует!</translation>
    </message>
    <message>
        <source>Destination file was not loaded.</source>
        <translation>Целевой файл не был загружен.</translation>
    </message>
    <message>
        <source>Destination file was successfully loaded.</source>
        <translation>Целевой файл успешно загружен.</translation>
    </message>
    <message>
        <source>Saved destination file.</source>
        <translation>Целевой файл сохранён.</translation>
    </message>
    <message>
        <source>Destination file has not been saved.</source>
        <translation>Целевой файл не был сохранён.</translation>
    </message>
    <message>
        <source>Save destination language file as</source>
        <translation>Сохранить целевой языковой файл как</translation>
    </message>
    <message>
        <source>Language file (*.lang)</source>
        <translation>Языковой файл (*.lang)</translation>
    </message>
    <message>
        <source>Open language file</source>
        <translation>Открыть языковой файл</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Really save source file?</source>
        <translation>Действительно сохранить исходный файл?</translation>
    </message>
    <message>
        <source>The text cannot be stored in this column&apos;s character set (%1), which has no place for: %2</source>
        <translation>Текст нельзя сохранить в кодировке этого столбца (%1), в ней нет места для: %2</translation>
    </message>
    <message>
        <source>font change</source>
        <translation>смена шрифта</translation>
    </message>
    <message>
        <source>The files have no INTL_CHARSET entry to keep the character set in. Add the line &quot;INTL_CHARSET=DEFAULT_CHARSET&quot; to the source file, load it again and choose once more.</source>
        <translation>В файлах нет записи INTL_CHARSET, где можно хранить кодировку. Добавьте в исходный файл строку &quot;INTL_CHARSET=DEFAULT_CHARSET&quot;, загрузите его снова и выберите ещё раз.</translation>
    </message>
    <message>
        <source>character set change</source>
        <translation>смена кодировки</translation>
    </message>
    <message>
        <source>No more empty translations.</source>
        <translation>Пустых переводов больше нет.</translation>
    </message>
    <message>
        <source>Manual cannot be found!</source>
        <translation>Руководство не найдено!</translation>
    </message>
    <message>
        <source>parlex manual</source>
        <translation>Руководство parlex</translation>
    </message>
    <message>
        <source>All entries</source>
        <translation>Все записи</translation>
    </message>
    <message>
        <source>Empty translations</source>
        <translation>Пустые переводы</translation>
    </message>
    <message>
        <source>Translated</source>
        <translation>Переведённые</translation>
    </message>
    <message>
        <source>Changed since load or save</source>
        <translation>Изменённые после загрузки или сохранения</translation>
    </message>
    <message>
        <source>Source changed</source>
        <translation>Сменился исходный текст</translation>
    </message>
    <message>
        <source>copy of the source text into %1</source>
        <translation>копирование исходного текста в %1</translation>
    </message>
    <message>
        <source>cut of %1</source>
        <translation>вырезание %1</translation>
    </message>
    <message>
        <source>cut of %1 cells</source>
        <translation>вырезание %1 ячеек</translation>
    </message>
    <message>
        <source>Paste and cut work on destination cells.</source>
        <translation>Вставка и вырезание работают с ячейками перевода.</translation>
    </message>
    <message>
        <source>paste into %1</source>
        <translation>вставка в %1</translation>
    </message>
    <message>
        <source>paste into %1 cells</source>
        <translation>вставка в %1 ячеек</translation>
    </message>
    <message>
        <source>Not found: </source>
        <translation>Не найдено: </translation>
    </message>
    <message>
        <source>Found in line %1.</source>
        <translation>Найдено в строке %1.</translation>
    </message>
    <message>
        <source>Search continued from the top.</source>
        <translation>Поиск продолжен с начала.</translation>
    </message>
    <message>
        <source>Search continued from the bottom.</source>
        <translation>Поиск продолжен с конца.</translation>
    </message>
    <message>
        <source>replace in %1</source>
        <translation>замена в %1</translation>
    </message>
    <message>
        <source>No text was changed.</source>
        <translation>Ни один текст не изменён.</translation>
    </message>
    <message>
        <source>replace in </source>
        <translation>замена в </translation>
    </message>
    <message>
        <source>Replaced in </source>
        <translation>Заменено в </translation>
    </message>
    <message>
        <source>Nothing was replaced: the new text of line %1 (%2) cannot be stored.</source>
        <translation>Ничего не заменено: новый текст строки %1 (%2) нельзя сохранить.</translation>
    </message>
    <message>
        <source>There is no key &quot;%1&quot;.</source>
        <translation>Ключа &quot;%1&quot; нет.</translation>
    </message>
    <message>
        <source>Go to key</source>
        <translation>Перейти к ключу</translation>
    </message>
    <message>
        <source>source</source>
        <translation>исходный</translation>
    </message>
    <message>
        <source>destination</source>
        <translation>целевой</translation>
    </message>
    <message>
        <source>the %1 column</source>
        <translation>столбец «%1»</translation>
    </message>
    <message>
        <source>Save the changes before quitting?</source>
        <translation>Сохранить изменения перед выходом?</translation>
    </message>
    <message>
        <source>Really quit?</source>
        <translation>Действительно выйти?</translation>
    </message>
    <message>
        <source> They will be lost.
</source>
        <translation> Они будут потеряны.
</translation>
    </message>
    <message>
        <source>%1 does not exist. Create it?</source>
        <translation>%1 не существует. Создать?</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 уже существует. Заменить?</translation>
    </message>
    <message>
        <source>%1 is not the file loaded in this column (%2). Replace it?</source>
        <translation>%1 — не тот файл, что загружен в этот столбец (%2). Заменить?</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was loaded. Overwrite it?</source>
        <translation>%1 был изменён другой программой после загрузки. Перезаписать?</translation>
    </message>
    <message>
        <source>(no file)</source>
        <translation>(нет файла)</translation>
    </message>
    <message>
        <source>Recovery is off</source>
        <translation>Восстановление выключено</translation>
    </message>
    <message>
        <source>Recovery is on again: unsaved changes are kept.</source>
        <translation>Восстановление снова включено: несохранённые изменения сохраняются.</translation>
    </message>
    <message>
        <source>Recovery is off: </source>
        <translation>Восстановление выключено: </translation>
    </message>
    <message>
        <source>Recovery is off: unsaved changes will not be kept for a restore if parlex is killed or the computer stops.
</source>
        <translation>Восстановление выключено: несохранённые изменения не будут сохранены для восстановления, если parlex аварийно завершится или компьютер остановится.
</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Discard the unsaved changes of that session? They cannot be restored afterwards.</source>
        <translation>Отбросить несохранённые изменения того сеанса? Восстановить их потом будет нельзя.</translation>
    </message>
    <message>
        <source>parlex was not closed properly. Unsaved changes of that session were kept:</source>
        <translation>parlex не был закрыт правильно. Несохранённые изменения того сеанса сохранены:</translation>
    </message>
    <message>
        <source>
Restoring them opens their files instead of those named on the command line:</source>
        <translation>
Восстановление откроет их файлы вместо указанных в командной строке:</translation>
    </message>
    <message>
        <source>
Restore them? Later keeps them for the next start.</source>
        <translation>
Восстановить их? «Позже» сохранит их до следующего запуска.</translation>
    </message>
    <message>
        <source>%1 could not be loaded, so nothing was restored. The unsaved changes stay in %2 and are offered again at the next start.</source>
        <translation>Не удалось загрузить %1, поэтому ничего не восстановлено. Несохранённые изменения остаются в %2 и будут предложены снова при следующем запуске.</translation>
    </message>
    <message>
        <source> and </source>
        <translation> и </translation>
    </message>
    <message>
        <source>Unsaved changes were not restored.</source>
        <translation>Несохранённые изменения не восстановлены.</translation>
    </message>
    <message>
        <source>%1 was changed since the unsaved changes were made; they are restored where their keys still are.</source>
        <translation>%1 изменился после того, как были сделаны несохранённые изменения; они восстановлены там, где их ключи ещё есть.</translation>
    </message>
    <message>
        <source>the table</source>
        <translation>таблица</translation>
    </message>
    <message>
        <source>restore of unsaved changes</source>
        <translation>восстановление несохранённых изменений</translation>
    </message>
    <message>
        <source>Translation exchange file (%1);;</source>
        <translation>Файл обмена переводами (%1);;</translation>
    </message>
    <message>
        <source>Export translation as</source>
        <translation>Экспортировать перевод как</translation>
    </message>
    <message>
        <source>Import translation</source>
        <translation>Импорт перевода</translation>
    </message>
    <message>
        <source>%1: choose a name ending in %2.</source>
        <translation>%1: выберите имя, оканчивающееся на %2.</translation>
    </message>
    <message>
        <source>Nothing was imported.</source>
        <translation>Ничего не импортировано.</translation>
    </message>
    <message>
        <source>%1: holds a line break</source>
        <translation>%1: содержит перевод строки</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Проверка...</translation>
    </message>
    <message>
        <source>No problems</source>
        <translation>Проблем нет</translation>
    </message>
    <message>
        <source>No problems found.</source>
        <translation>Проблем не найдено.</translation>
    </message>
    <message>
        <source>Problem in line %1: %2.</source>
        <translation>Проблема в строке %1: %2.</translation>
    </message>
    <message>
        <source>Search continued from the top. </source>
        <translation>Поиск продолжен с начала. </translation>
    </message>
    <message>
        <source>Choose the previous source file</source>
        <translation>Выберите прежний исходный файл</translation>
    </message>
    <message>
        <source>The sources were not compared.</source>
        <translation>Исходные файлы не сравнивались.</translation>
    </message>
    <message>
        <source>No translated entry&apos;s source text changed since %1.</source>
        <translation>Ни у одной переведённой записи исходный текст не изменился после %1.</translation>
    </message>
    <message>
        <source>Source changed since %1: %2.</source>
        <translation>Исходный текст изменился после %1: %2.</translation>
    </message>
    <message>
        <source>No empty entry or problem below.</source>
        <translation>Ниже нет пустых или проблемных записей.</translation>
    </message>
    <message>
        <source>No empty entry or problem above.</source>
        <translation>Выше нет пустых или проблемных записей.</translation>
    </message>
    <message>
        <source>No empty entry below.</source>
        <translation>Ниже нет пустых записей.</translation>
    </message>
    <message>
        <source>%1 no longer exists. The pair was removed from the recent pairs.</source>
        <translation>%1 больше не существует. Пара удалена из недавних пар.</translation>
    </message>
    <message>
        <source>Ctrl+R reopens %1 and %2.</source>
        <translation>Ctrl+R снова откроет %1 и %2.</translation>
    </message>
    <message>
        <source>Translated: %1 of %2 (%3 %)</source>
        <translation>Переведено: %1 из %2 (%3 %)</translation>
    </message>
    <message>
        <source>Spelling is not checked.</source>
        <translation>Орфография не проверяется.</translation>
    </message>
    <message>
        <source>Spelling is checked with %1.</source>
        <translation>Орфография проверяется по словарю %1.</translation>
    </message>
    <message>
        <source>From &amp;memory</source>
        <translation>И&amp;з памяти</translation>
    </message>
    <message>
        <source>Add to memory...</source>
        <translation>Добавить в память...</translation>
    </message>
    <message>
        <source>Fill from memory...</source>
        <translation>Заполнить из памяти...</translation>
    </message>
    <message>
        <source>Insert suggestion 1</source>
        <translation>Вставить подсказку 1</translation>
    </message>
    <message>
        <source>Insert suggestion 2</source>
        <translation>Вставить подсказку 2</translation>
    </message>
    <message>
        <source>Insert suggestion 3</source>
        <translation>Вставить подсказку 3</translation>
    </message>
    <message>
        <source>From memory</source>
        <translation>Из памяти</translation>
    </message>
    <message>
        <source>%1 added, %2 updated, %3 unchanged</source>
        <translation>добавлено: %1, обновлено: %2, без изменений: %3</translation>
    </message>
    <message>
        <source>There is no suggestion %1 for this entry.</source>
        <translation>Для этой записи нет подсказки %1.</translation>
    </message>
    <message>
        <source>insert of a suggestion into %1</source>
        <translation>вставка подсказки в %1</translation>
    </message>
    <message>
        <source>Language of the translation</source>
        <translation>Язык перевода</translation>
    </message>
    <message>
        <source>The name of %1 tells no language. Its language code (ru, pt-BR):</source>
        <translation>Имя %1 не называет язык. Код его языка (ru, pt-BR):</translation>
    </message>
    <message>
        <source>The translations were not added to the memory: %1</source>
        <translation>Переводы не добавлены в память: %1</translation>
    </message>
    <message>
        <source>Add the translations beside %1 to the memory: %2?
No chooses one translation file.</source>
        <translation>Добавить в память переводы рядом с %1: %2?
Нет — выбрать один файл перевода.</translation>
    </message>
    <message>
        <source>Translation of %1</source>
        <translation>Перевод %1</translation>
    </message>
    <message>
        <source>Source file to add to the memory</source>
        <translation>Исходный файл для добавления в память</translation>
    </message>
    <message>
        <source>Added to the memory: %1.</source>
        <translation>Добавлено в память: %1.</translation>
    </message>
    <message>
        <source>Fill from memory</source>
        <translation>Заполнить из памяти</translation>
    </message>
    <message>
        <source>Fill the empty translations whose best match scores at least (1 to 100 %):</source>
        <translation>Заполнить пустые переводы, лучшее совпадение которых набирает не меньше (от 1 до 100 %):</translation>
    </message>
    <message>
        <source>The least score is a number from 1 to 100, not &quot;%1&quot;.</source>
        <translation>Наименьшая оценка — число от 1 до 100, а не &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>With &amp;problems</source>
        <translation>С п&amp;роблемами</translation>
    </message>
    <message>
        <source>With problems</source>
        <translation>С проблемами</translation>
    </message>
    <message>
        <source>placeholders</source>
        <translation>заполнители</translation>
    </message>
    <message>
        <source>accelerator</source>
        <translation>клавиша доступа</translation>
    </message>
    <message>
        <source>escapes</source>
        <translation>escape-последовательности</translation>
    </message>
    <message>
        <source>blanks</source>
        <translation>пробелы</translation>
    </message>
    <message>
        <source>punctuation</source>
        <translation>пунктуация</translation>
    </message>
    <message>
        <source>undefined-bytes</source>
        <translation>неопределённые байты</translation>
    </message>
    <message>
        <source>charset</source>
        <translation>кодировка</translation>
    </message>
    <message>
        <source>font</source>
        <translation>шрифт</translation>
    </message>
    <message>
        <source>too-wide</source>
        <translation>слишком широко</translation>
    </message>
    <message>
        <source>accelerator-clash</source>
        <translation>повтор клавиши доступа</translation>
    </message>
    <message>
        <source>inconsistent</source>
        <translation>разные переводы</translation>
    </message>
    <message>
        <source>same-translation</source>
        <translation>одинаковый перевод</translation>
    </message>
    <message>
        <source>glossary</source>
        <translation>глоссарий</translation>
    </message>
    <message>
        <source>spelling</source>
        <translation>орфография</translation>
    </message>
    <message>
        <source>%1 %2, left out.</source>
        <translation>%1 %2, пропущено.</translation>
    </message>
    <message>
        <source>C&amp;hecks</source>
        <translation>&amp;Проверки</translation>
    </message>
    <message>
        <source>Attach glossary...</source>
        <translation>Подключить глоссарий...</translation>
    </message>
    <message>
        <source>Detach glossary</source>
        <translation>Отключить глоссарий</translation>
    </message>
    <message>
        <source>The glossary was not read: %1</source>
        <translation>Глоссарий не прочитан: %1</translation>
    </message>
    <message>
        <source>A glossary is attached to a pair: load both files first.</source>
        <translation>Глоссарий подключается к паре файлов: сначала загрузите оба файла.</translation>
    </message>
    <message>
        <source>Attach glossary</source>
        <translation>Подключить глоссарий</translation>
    </message>
    <message>
        <source>Glossary (*.csv *.tbx)</source>
        <translation>Глоссарий (*.csv *.tbx)</translation>
    </message>
    <message>
        <source>No glossary was attached.</source>
        <translation>Глоссарий не подключён.</translation>
    </message>
    <message>
        <source>The glossary was detached.</source>
        <translation>Глоссарий отключён.</translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>%1 (character %2)</source>
        <translation>%1 (символ %2)</translation>
    </message>
    <message>
        <source>Each � stands for bytes that %1 does not define, kept as they are unless the � is deleted: %2</source>
        <translation>Каждый � обозначает байты, которые %1 не определяет; они сохраняются как есть, пока � не удалён: %2</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;i&gt;The first %1 of %2 characters; F2 opens the whole text.&lt;/i&gt;&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;i&gt;Первые %1 из %2 символов; F2 открывает весь текст.&lt;/i&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Changed since it was loaded or saved</source>
        <translation>Изменено после загрузки или сохранения</translation>
    </message>
    <message>
        <source>language setting</source>
        <translation>языковая настройка</translation>
    </message>
    <message>
        <source>not translated</source>
        <translation>не переведено</translation>
    </message>
    <message>
        <source>translated</source>
        <translation>переведено</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>изменено</translation>
    </message>
    <message>
        <source>Filled from memory</source>
        <translation>Заполнено из памяти</translation>
    </message>
    <message>
        <source>from memory</source>
        <translation>из памяти</translation>
    </message>
    <message>
        <source>Shown as: %1</source>
        <translation>Отображается как: %1</translation>
    </message>
    <message>
        <source>Glossary: %1</source>
        <translation>Глоссарий: %1</translation>
    </message>
</context>
<context>
    <name>WindowSpelling</name>
    <message>
        <source>No spelling dictionary for %1: install %2</source>
        <translation>Нет орфографического словаря для %1: установите %2</translation>
    </message>
    <message>
        <source>Save the destination file first: its word list lives beside it.</source>
        <translation>Сначала сохраните целевой файл: список слов хранится рядом с ним.</translation>
    </message>
</context>
</TS>
