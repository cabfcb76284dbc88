-- Language database of the demo catalogue (language.sqlite).
--
-- LINGUAGGI lists the languages; each language has its own table named by
-- the language, with the text id in IDDESCR (the key) and the text in the
-- third column. The texts are written once below, one id per line with both
-- languages, and copied into the two tables in id order.

CREATE TABLE LINGUAGGI (
    IDLINGUA INTEGER PRIMARY KEY,
    LINGUAGGIO TEXT NOT NULL
);
INSERT INTO LINGUAGGI VALUES (1, 'Italiano'), (2, 'English');

CREATE TEMP TABLE TESTI (IDDESCR INTEGER PRIMARY KEY, AREA TEXT, IT TEXT, EN TEXT);
INSERT INTO TESTI VALUES
    -- Main input form
    (260, 'form', 'CALCOLA', 'CALCULATE'),
    (402, 'form', 'Opzioni di selezione', 'Selection options'),
    (403, 'form', 'Diametro:', 'Diameter:'),
    (404, 'form', 'Numero giri', 'Speed'),
    (405, 'form', 'Gioco di punta', 'Tip clearance'),
    (522, 'form', '1%', '1%'),
    (523, 'form', '2%', '2%'),
    (524, 'form', '3%', '3%'),
    (533, 'form', 'Dati di funzionamento incompleti: indicare portata e pressione, oppure diametro e numero giri.',
                  'Incomplete duty: give the flow and the pressure, or the diameter and the speed.'),
    (534, 'form', 'Tutti', 'All'),
    (598, 'form', 'Configurazioni girante', 'Impeller configurations'),
    (599, 'form', 'Parametri generali', 'General parameters'),
    (600, 'form', 'Punto di lavoro', 'Working point'),
    (605, 'form', 'Portata', 'Flow rate'),
    (610, 'form', 'Depressione', 'Inlet depression'),
    (620, 'form', 'Perdite aggiuntive', 'Extra losses'),
    (630, 'form', 'Proprietà dell''aria', 'Air properties'),
    (640, 'form', 'Temperatura di esercizio', 'Operating temperature'),
    (650, 'form', 'Altitudine', 'Altitude'),
    (680, 'form', 'Calcolo densità del fluido', 'Fluid density calculation'),
    (690, 'form', 'Densità di funzionamento', 'Operating density'),
    (700, 'form', 'Calcolare la densità', 'Calculate density'),
    (740, 'form', 'Umidità %', 'Humidity %'),
    (750, 'form', 'hertz', 'hertz'),
    (780, 'form', 'Aspirazione', 'Inlet'),
    (880, 'form', 'Aspirazione libera', 'Free inlet'),
    (890, 'form', 'Aspirazione intubata', 'Ducted inlet'),
    (930, 'form', 'Risultati selezione', 'Selection results'),
    (940, 'form', 'Confronto', 'Comparison'),
    (1020, 'form', 'Pressione statica', 'Static pressure'),
    (1030, 'form', 'Pressione totale', 'Total pressure'),
    (1100, 'form', '50 Hz', '50 Hz'),
    (1110, 'form', '60 Hz', '60 Hz'),
    (1210, 'form', 'RESET SELEZIONE', 'RESET SELECTION'),
    (1710, 'form', 'Tipo mozzo', 'Hub type'),
    (1720, 'form', 'Materiale pala', 'Blade material'),
    (1730, 'form', 'Angoli', 'Angles'),
    (1740, 'form', 'Tipo pala', 'Blade type'),
    (2520, 'form', 'La temperatura è fuori dai limiti del materiale della pala.',
                   'The temperature is outside the limits of the blade material.'),
    (2521, 'form', 'La velocità periferica supera il limite del materiale della pala.',
                   'The tip speed exceeds the limit of the blade material.'),
    (9502, 'start-up', 'Impossibile leggere il file dati dei ventilatori.', 'Unable to read the fan data file.'),
    (20540, 'form', 'Densità', 'Density'),
    -- Catalogue descriptions (IDDESCR of PALA, MATERIALI, EFFICIENZAMOTORE)
    (90101, 'catalogue', 'AXN - pala a falce stampata', 'AXN - moulded sickle blade'),
    (90102, 'catalogue', 'AXP - pala profilata', 'AXP - profiled blade'),
    (90103, 'catalogue', 'AXH - pala profilata alta pressione', 'AXH - high-pressure profiled blade'),
    (90104, 'catalogue', 'AXL - pala fusa grandi diametri', 'AXL - large cast blade'),
    (90105, 'catalogue', 'AXR - pala reversibile', 'AXR - reversible blade'),
    (90201, 'catalogue', 'Polipropilene caricato vetro', 'Glass-reinforced polypropylene'),
    (90202, 'catalogue', 'Poliammide caricata vetro', 'Glass-reinforced polyamide'),
    (90203, 'catalogue', 'Alluminio pressofuso', 'Die-cast aluminium'),
    (90204, 'catalogue', 'Alluminio trattato termicamente', 'Heat-treated aluminium'),
    (90301, 'catalogue', 'IE2 50 Hz', 'IE2 50 Hz'),
    (90302, 'catalogue', 'IE3 50 Hz', 'IE3 50 Hz'),
    (90303, 'catalogue', 'IE4 50 Hz', 'IE4 50 Hz'),
    (90304, 'catalogue', 'IE3 60 Hz', 'IE3 60 Hz');

-- Main window: ribbon commands and their descriptions, cloud open messages.
INSERT INTO TESTI VALUES
    (145, 'frame', 'Opzioni', 'Options'),
    (148, 'frame', 'Esporta KULI', 'KULI export'),
    (149, 'frame', 'Calcolo ErP', 'ErP calculation'),
    (250, 'frame', 'Nuovo', 'New'),
    (270, 'frame', 'Stampa', 'Print'),
    (340, 'frame', 'Home', 'Home'),
    (1230, 'frame', 'Anteprima di stampa', 'Print preview'),
    (2012, 'frame', 'Apri', 'Open'),
    (2050, 'frame', 'Crea un nuovo progetto', 'Create a new project'),
    (2051, 'frame', 'Apre un progetto esistente', 'Open an existing project'),
    (2052, 'frame', 'Salva', 'Save'),
    (2053, 'frame', 'Salva il progetto', 'Save the project'),
    (2054, 'frame', 'Salva con nome', 'Save As'),
    (2055, 'frame', 'Salva il progetto con un nuovo numero', 'Save the project under a new number'),
    (2057, 'frame', 'Mostra la stampa prima di stamparla', 'Show the report before printing it'),
    (2059, 'frame', 'Stampa il progetto', 'Print the project'),
    (2061, 'frame', 'Unità di misura, lingua e preferenze', 'Units, language and preferences'),
    (2062, 'frame', 'Esporta il ventilatore per il programma KULI', 'Export the fan for the KULI program'),
    (2063, 'frame', 'Verifica il ventilatore secondo il regolamento ErP', 'Check the fan against the ErP regulation'),
    (2064, 'frame', 'Chiudi', 'Close'),
    (2065, 'frame', 'Chiude il progetto', 'Close the project'),
    (2067, 'frame', 'Esci', 'Exit'),
    (2068, 'frame', 'Chiude il programma', 'Quit the program'),
    -- The project's save messages and save dialog.
    (601, 'document', 'Nessun numero di progetto disponibile: il progetto viene salvato senza numero.',
                      'No project number is available: the project is saved without a number.'),
    (602, 'document', 'Salvare le modifiche a ', 'Save the changes to '),
    (603, 'document', 'Cliente', 'Customer'),
    (604, 'document', 'Riferimento', 'Reference'),
    (606, 'document', 'Numero progetto', 'Project number'),
    (190180, 'frame', 'Impossibile bloccare il progetto: forse lo sta usando un altro utente.',
                      'Unable to lock the project: another user may be working on it.'),
    (190230, 'frame', 'Impossibile sbloccare il progetto nel cloud.', 'Unable to unlock the project in the cloud.'),
    (190240, 'frame', 'Il file del progetto non si trova nel cloud.', 'The project file is not in the cloud.');

-- Selection results page: grid headers, chart titles and series, captions.
INSERT INTO TESTI VALUES
    (568, 'results', 'Rendimento %', 'Efficiency %'),
    (960, 'results', 'Descrizione', 'Description'),
    (970, 'results', 'Portata m3/h', 'Flow m3/h'),
    (980, 'results', 'Giri RPM', 'Speed RPM'),
    (990, 'results', 'Rend. tot. %', 'Total eff. %'),
    (1000, 'results', 'Potenza kW', 'Power kW'),
    (1010, 'results', 'Potenza sonora dB', 'Sound power dB'),
    (1080, 'results', 'Diametro mm', 'Diameter mm'),
    (1090, 'results', 'Pr. totale Pa', 'Total pr. Pa'),
    (1160, 'results', 'Portata m3/h', 'Flow m3/h'),
    (1170, 'results', 'Pressione Pa', 'Pressure Pa'),
    (1200, 'results', 'Punto richiesto', 'Duty point'),
    (1250, 'results', 'Pr. statica Pa', 'Static pr. Pa'),
    (1270, 'results', 'Pr. dinamica Pa', 'Dynamic pr. Pa'),
    (1280, 'results', 'Vel. periferica m/s', 'Tip speed m/s'),
    (1295, 'results', 'Rend. stat. %', 'Static eff. %'),
    (1290, 'results', 'Pr. dinamica Pa', 'Dynamic pr. Pa'),
    (1300, 'results', 'Pr. statica Pa', 'Static pr. Pa'),
    (1320, 'results', 'Pr. totale Pa', 'Total pr. Pa'),
    (1330, 'results', 'Potenza kW', 'Power kW'),
    (1340, 'results', 'Rendimento %', 'Efficiency %'),
    (1351, 'results', 'Rend. statico %', 'Static eff. %'),
    (1370, 'results', 'Pressione statica', 'Static pressure'),
    (1380, 'results', 'Pressione statica', 'Static pressure'),
    (1381, 'results', 'Pressione totale', 'Total pressure'),
    (1390, 'results', 'Pressione dinamica', 'Dynamic pressure'),
    (1400, 'results', 'Potenza', 'Power'),
    (1401, 'results', 'Rendimento totale', 'Total efficiency'),
    (1402, 'results', 'Rendimento statico', 'Static efficiency'),
    (1403, 'results', 'Rumore', 'Sound'),
    (1432, 'results', 'Curva impianto', 'System curve'),
    (1440, 'results', 'Valori alla portata scelta', 'Values at the chosen flow'),
    (1441, 'results', 'Aggiungi al confronto', 'Add to comparison'),
    (1500, 'results', 'Densita kg/m3', 'Density kg/m3'),
    (1503, 'results', 'Pressione sonora dB', 'Sound pressure dB'),
    (1504, 'results', 'Gioco %', 'Clearance %'),
    (1505, 'results', 'Ingresso', 'Inlet'),
    (1970, 'results', 'Potenza sonora dB', 'Sound power dB'),
    (1971, 'results', 'Pressione sonora dB', 'Sound pressure dB'),
    (1980, 'results', 'Potenza sonora dB(A)', 'Sound power dB(A)'),
    (1981, 'results', 'Pressione sonora dB(A)', 'Sound pressure dB(A)'),
    (4601, 'results', 'Risultati della selezione', 'Selection results');

CREATE TABLE Italiano (
    IDDESCR INTEGER PRIMARY KEY,
    AREA TEXT,
    TESTO TEXT
);
CREATE TABLE English (
    IDDESCR INTEGER PRIMARY KEY,
    AREA TEXT,
    TESTO TEXT
);
INSERT INTO Italiano SELECT IDDESCR, AREA, IT FROM TESTI ORDER BY IDDESCR;
INSERT INTO English SELECT IDDESCR, AREA, EN FROM TESTI ORDER BY IDDESCR;

CREATE TABLE VERSIONE (VERSIONE TEXT);
INSERT INTO VERSIONE VALUES ('1.0.0');
