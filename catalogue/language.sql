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

-- Selection-limits, preferences and gas-mixture dialogs. A block of its own;
-- OR IGNORE leaves an id that another block already gives (e.g. 2070) as it is.
INSERT OR IGNORE INTO TESTI VALUES
    (1410, 'options', 'Opzioni grafico', 'Chart options'),
    (1420, 'options', 'Curva potenza assorbita', 'Absorbed power curve'),
    (1430, 'options', 'Rendimento statico', 'Static efficiency'),
    (1431, 'options', 'Rendimento totale', 'Total efficiency'),
    (1432, 'options', 'Curva impianto', 'System curve'),
    (1433, 'options', 'Punto di lavoro', 'Working point'),
    (1434, 'options', 'Pressione totale', 'Total pressure'),
    (1435, 'options', 'Pressione statica', 'Static pressure'),
    (1436, 'options', 'Rumore', 'Noise'),
    (1437, 'options', 'Pressione dinamica', 'Dynamic pressure'),
    (1450, 'options', 'Criterio di ricerca', 'Search criteria'),
    (1460, 'options', 'Efficienza minima ventilatore', 'Minimum fan efficiency'),
    (1502, 'options', 'Potenza sonora', 'Sound power'),
    (1506, 'options', 'Pressione sonora', 'Sound pressure'),
    (1531, 'options', 'Lingua', 'Language'),
    (1532, 'options', 'Lingua di stampa', 'Print language'),
    (1533, 'options', 'Unità potenza', 'Power unit'),
    (1534, 'options', 'Tipo rumore', 'Noise type'),
    (1535, 'options', 'Scala rumore', 'Noise scale'),
    (1536, 'options', 'Preferenze', 'Preferences'),
    (1537, 'options', 'Unità di misura', 'Units of measure'),
    (1541, 'options', 'Densità', 'Density'),
    (1542, 'options', 'Forza', 'Force'),
    (1543, 'options', 'Momento meccanico', 'Torque'),
    (1544, 'options', 'Velocità', 'Velocity'),
    (1545, 'options', 'Distanza da', 'Distance from'),
    (1555, 'options', 'Colore serie n°', 'Series colour no.'),
    (1600, 'options', 'Potenza massima all''albero', 'Max shaft power'),
    (1601, 'options', 'Diametro massimo', 'Max diameter'),
    (1602, 'options', 'Velocità periferica massima', 'Max tip speed'),
    (1603, 'options', 'Giri massimi', 'Max speed'),
    (1604, 'options', 'Giri minimi', 'Min speed'),
    (1605, 'options', 'Lwt massimo', 'Max Lwt'),
    (1606, 'options', 'Calcola pressione sonora', 'Calculate sound pressure'),
    (1607, 'options', 'Distanza', 'Distance'),
    (1608, 'options', 'Numero di superfici riflettenti', 'Number of reflecting faces'),
    (1609, 'options', 'Limiti di selezione', 'Selection limits'),
    (2070, 'options', 'Annulla', 'Cancel'),
    (5369, 'options', 'Mostra Ribbon Bar', 'Show ribbon bar'),
    (16080, 'options', 'Campo libero', 'Free field'),
    (16081, 'options', 'Una superficie', 'One face'),
    (16082, 'options', 'Due superfici', 'Two faces'),
    (16083, 'options', 'Tre superfici', 'Three faces');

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
