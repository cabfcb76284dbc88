-- Machines database of the demo catalogue (FanSelvadon.sqlite).
--
-- The program reads several of these tables by column position, so the
-- column order of every CREATE TABLE below is part of the format: add new
-- columns only at the end. Every row is written out or derived by an
-- ordered INSERT ... SELECT, so the database comes out the same on every build.

-- Blade types (one fan series each).
--  0 IDTIPOPALA   blade-type id
--  1 DESCR        series name; the first part of every curve key ("AXP / 630 / H3-8 / 30")
--  2 IDDESCR      text id of the description in the language tables
--  3 BMP          picture file in the BMP folder
--  4 LINK         web page of the series (http or https)
--  5 DENSDEF      air density (kg/m3) at which the curves were measured
--  6 NPUNTI       points per characteristic
--  7 DBSERIE      dB added to every sound level of the series
--  8 MOLTVELPER1  factor on the material's tip-speed limit at 15 degrees C
--  9 MOLTVELPER2  factor on the material's tip-speed limit at its highest temperature
CREATE TABLE PALA (
    IDTIPOPALA INTEGER PRIMARY KEY,
    DESCR TEXT NOT NULL,
    IDDESCR INTEGER,
    BMP TEXT,
    LINK TEXT,
    DENSDEF REAL,
    NPUNTI INTEGER,
    DBSERIE REAL,
    MOLTVELPER1 REAL,
    MOLTVELPER2 REAL
);
INSERT INTO PALA VALUES
    (1, 'AXN', 90101, 'AXN.bmp', 'https://www.example.com/selvadon/axial-fans/axn', 1.2, 12, 0.0, 1.00, 1.00),  -- light sickle blade, moulded
    (2, 'AXP', 90102, 'AXP.bmp', 'https://www.example.com/selvadon/axial-fans/axp', 1.2, 12, 1.0, 1.00, 1.00),  -- profiled blade, general purpose
    (3, 'AXH', 90103, 'AXH.bmp', 'https://www.example.com/selvadon/axial-fans/axh', 1.2, 12, 2.0, 0.95, 0.90),  -- high-pressure profile
    (4, 'AXL', 90104, 'AXL.bmp', 'https://www.example.com/selvadon/axial-fans/axl', 1.2, 12, 1.5, 0.90, 0.85),  -- large cast blade, cooling towers
    (5, 'AXR', 90105, 'AXR.bmp', 'https://www.example.com/selvadon/axial-fans/axr', 1.2, 12, 3.0, 1.00, 0.95);  -- reversible symmetric profile

-- Catalogue diameters per blade type (IDPALA -1 would give a diameter to
-- every type). Read in RIF, then diameter order; column 1 is the diameter.
CREATE TABLE DIAMETRO (
    IDDIAMETRO INTEGER PRIMARY KEY,
    DIAMETRO INTEGER NOT NULL,
    IDPALA INTEGER NOT NULL,
    RIF INTEGER NOT NULL
);
-- The R20 series of catalogue diameters, 315 to 1600 mm.
CREATE TEMP TABLE SERIE_R20 (D INTEGER PRIMARY KEY);
INSERT INTO SERIE_R20 VALUES (315), (355), (400), (450), (500), (560), (630), (710), (800), (900), (1000),
    (1120), (1250), (1400), (1600);
-- Diameter range of each blade type.
CREATE TEMP TABLE CAMPO_DIAMETRI (IDPALA INTEGER PRIMARY KEY, DMIN INTEGER, DMAX INTEGER);
INSERT INTO CAMPO_DIAMETRI VALUES
    (1, 315, 800),
    (2, 400, 1250),
    (3, 500, 1000),
    (4, 900, 1600),
    (5, 630, 1250);
INSERT INTO DIAMETRO (DIAMETRO, IDPALA, RIF)
    SELECT S.D, C.IDPALA, 1 FROM CAMPO_DIAMETRI C JOIN SERIE_R20 S ON S.D BETWEEN C.DMIN AND C.DMAX
    ORDER BY C.IDPALA, S.D;

-- Hub geometries: "H<hub size>-<blade count>"; the blade count after the
-- first "-" is what the sound model reads.
CREATE TABLE GEOMETRIA (
    IDGEOMETRIA INTEGER PRIMARY KEY,
    DESCRGEOMETRIA TEXT NOT NULL,
    MOZZO INTEGER,   -- hub diameter, mm
    NPALE INTEGER    -- blade count
);
INSERT INTO GEOMETRIA VALUES
    (1, 'H1-5', 125, 5),
    (2, 'H2-6', 160, 6),
    (3, 'H3-8', 200, 8),
    (4, 'H4-6', 250, 6),
    (5, 'H5-9', 315, 9),
    (6, 'H6-9', 400, 9),
    (7, 'H7-12', 500, 12),
    (8, 'H8-10', 630, 10);

-- Which hubs each blade type is built with, and for which diameters.
CREATE TABLE GEOMETRIEPERPALA (
    IDINFOPALA INTEGER NOT NULL,   -- blade type
    IDGEOMETRIA INTEGER NOT NULL,
    DESCRGEOMETRIA TEXT NOT NULL,
    DIAMMIN INTEGER NOT NULL,      -- mm
    DIAMMAX INTEGER NOT NULL       -- mm
);
CREATE TEMP TABLE MOZZI_PER_PALA (IDINFOPALA INTEGER, IDGEOMETRIA INTEGER, DIAMMIN INTEGER, DIAMMAX INTEGER);
INSERT INTO MOZZI_PER_PALA VALUES
    (1, 1, 315, 500),
    (1, 2, 400, 800),
    (2, 2, 400, 630),
    (2, 3, 500, 900),
    (2, 5, 800, 1250),
    (3, 3, 500, 800),
    (3, 5, 630, 1000),
    (4, 6, 900, 1400),
    (4, 7, 1000, 1600),
    (4, 8, 1400, 1600),
    (5, 4, 630, 1000),
    (5, 6, 900, 1250);
INSERT INTO GEOMETRIEPERPALA
    SELECT M.IDINFOPALA, M.IDGEOMETRIA, G.DESCRGEOMETRIA, M.DIAMMIN, M.DIAMMAX
    FROM MOZZI_PER_PALA M JOIN GEOMETRIA G ON G.IDGEOMETRIA = M.IDGEOMETRIA
    ORDER BY M.IDINFOPALA, M.IDGEOMETRIA;

-- Blade angles (degrees, as text: the last part of a curve key).
CREATE TABLE ANGOLO (
    IDANGOLO INTEGER PRIMARY KEY,
    ANGOLO TEXT NOT NULL
);
INSERT INTO ANGOLO VALUES (1, '15'), (2, '20'), (3, '25'), (4, '30'), (5, '35'), (6, '40'), (7, '45');

-- The angles each blade type is set to.
CREATE TABLE ANGOLIPERPALA (
    IDPALA INTEGER NOT NULL,
    IDANGOLO INTEGER NOT NULL,
    ANGOLO TEXT NOT NULL
);
CREATE TEMP TABLE CAMPO_ANGOLI (IDPALA INTEGER PRIMARY KEY, AMIN INTEGER, AMAX INTEGER);
INSERT INTO CAMPO_ANGOLI VALUES
    (1, 2, 5),   -- 20 to 35
    (2, 2, 6),   -- 20 to 40
    (3, 3, 6),   -- 25 to 40
    (4, 1, 5),   -- 15 to 35
    (5, 2, 4);   -- 20 to 30
INSERT INTO ANGOLIPERPALA
    SELECT C.IDPALA, A.IDANGOLO, A.ANGOLO FROM CAMPO_ANGOLI C JOIN ANGOLO A ON A.IDANGOLO BETWEEN C.AMIN AND C.AMAX
    ORDER BY C.IDPALA, A.IDANGOLO;

-- Selection tolerances and factors. Column 0 the value, column 2 its id.
CREATE TABLE COEFF (
    VALORE REAL NOT NULL,
    DESCRIZIONE TEXT,
    IDCOEFF INTEGER NOT NULL
);
INSERT INTO COEFF VALUES
    (6.0, 'Flow tolerance, %', 1),
    (2.0, 'Flow factor', 20),
    (1.8, 'Power factor', 21),
    (2.05, 'Efficiency factor', 22),
    (12.0, 'Pressure tolerance, %', 23);

-- Curve corrections and sound-model terms, addressed by record (IDCOEFF
-- order) and field position. Fields 0 to 2 are not read.
--  record 0 (IDCOEFF 1): fields 3-10 octave-band terms (dB) for D <= 1000 mm,
--    13-16 diameter polynomial k0..k3 for D <= 450 mm, 23-26 for 450 < D <= 630 mm,
--    33-36 for 630 < D <= 900 mm, 40/41/42 diameter terms for 900-1000, 1000-1120
--    and above 1120 mm, 43-47 efficiency polynomial e0..e4 (efficiency in %)
--  record 1 (IDCOEFF 2): fields 3-10 octave-band terms for D > 1000 mm
--  record 2 (IDCOEFF 3): field 3 inlet correction (dB)
--  record 3 (IDCOEFF 4): fields 3-12 c0..c9: static-pressure factor polynomials
--    for 2 % (c0..c3) and 3 % (c4..c7) tip clearance, c8 the ducted-inlet factor
CREATE TABLE COEFFICIENTIVENT (
    IDCOEFF INTEGER NOT NULL, DESCRIZIONE TEXT, NOTE TEXT,
    V03 REAL, V04 REAL, V05 REAL, V06 REAL, V07 REAL, V08 REAL, V09 REAL, V10 REAL, V11 REAL, V12 REAL,
    V13 REAL, V14 REAL, V15 REAL, V16 REAL, V17 REAL, V18 REAL, V19 REAL, V20 REAL, V21 REAL, V22 REAL,
    V23 REAL, V24 REAL, V25 REAL, V26 REAL, V27 REAL, V28 REAL, V29 REAL, V30 REAL, V31 REAL, V32 REAL,
    V33 REAL, V34 REAL, V35 REAL, V36 REAL, V37 REAL, V38 REAL, V39 REAL, V40 REAL, V41 REAL, V42 REAL,
    V43 REAL, V44 REAL, V45 REAL, V46 REAL, V47 REAL
);
INSERT INTO COEFFICIENTIVENT VALUES
    (1, 'Sound, D <= 1000 mm', NULL,
        78, 82, 84, 84, 82, 79, 75, 69, 0, 0,           -- V03-V12: bands 63 Hz to 8 kHz
        3.0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                -- V13-V22: k0..k3 up to 450 mm
        3.2, 0, 0, 0, 0, 0, 0, 0, 0, 0,                -- V23-V32: k0..k3 up to 630 mm
        3.5, 0, 0, 0, 0, 0, 0, -0.2, 0.3, 0.8,         -- V33-V42: k0..k3 up to 900 mm; constants
        28.9, -0.68, 0.004, 0, 0),                     -- V43-V47: e0..e4, 0.004 (eta - 85)^2
    (2, 'Sound, D > 1000 mm', NULL,
        80, 83, 84, 83, 80, 77, 72, 66, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0),
    (3, 'Inlet correction', NULL,
        2.0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0),
    (4, 'Tip clearance and inlet', NULL,
        0.95, 0.03, 0, 0, 0.90, 0.05, 0, 0, 0.93, 0,   -- c0..c9
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0);

-- Flow factors per blade type, blade angle and code (inlet kind x 10 +
-- tip-clearance index + 1); code 1 (free inlet, 1 % clearance) is the
-- measured curve and has no row.
CREATE TABLE RELPORTATE (
    IDTIPOPALA INTEGER NOT NULL,
    IDANGOLO INTEGER NOT NULL,
    CODICE INTEGER NOT NULL,
    FATTORE REAL NOT NULL
);
CREATE TEMP TABLE FATTORI_CODICE (CODICE INTEGER PRIMARY KEY, FATTORE REAL);
INSERT INTO FATTORI_CODICE VALUES (2, 0.97), (3, 0.94), (11, 0.96), (12, 0.93), (13, 0.90);
INSERT INTO RELPORTATE
    SELECT A.IDPALA, A.IDANGOLO, F.CODICE, F.FATTORE FROM ANGOLIPERPALA A CROSS JOIN FATTORI_CODICE F
    ORDER BY A.IDPALA, A.IDANGOLO, F.CODICE;

-- Units of measure. Display value = base value / EquivalentValue + OFFSET;
-- an EquivalentValue of 9999999990 + code is a mass flow (1 kg/h, 2 kg/s,
-- 3 lb/s) converted through the density. Column 7 flags the type's default.
-- Types: 1 temperature, 2 flow, 7 velocity, 9 pressure, 10 power, 13 length,
-- 17 density, 19 altitude, 20 rotational speed, 21 force, 22 torque, 24 distance.
CREATE TABLE [UNITA DI MISURA - DETAIL] (
    ID INTEGER PRIMARY KEY,
    UNIT TEXT NOT NULL,
    EquivalentValue REAL NOT NULL,
    OFFSET REAL NOT NULL,
    DECIMAL INTEGER NOT NULL,
    TYPE INTEGER NOT NULL,
    UK INTEGER NOT NULL,
    PREDEFINITA INTEGER NOT NULL
);
INSERT INTO [UNITA DI MISURA - DETAIL] VALUES
    (1, '°C', 1, 0, 1, 1, 0, 1),
    (2, '°F', 0.5555555555555556, 32, 1, 1, 0, 0),       -- 1/1.8
    (3, 'K', 1, 273.15, 1, 1, 0, 0),
    (8, 'm3/h', 1, 0, 0, 2, 0, 1),
    (9, 'm3/s', 3600, 0, 3, 2, 0, 0),
    (10, 'm3/min', 60, 0, 1, 2, 0, 0),
    (11, 'l/s', 3.6, 0, 0, 2, 0, 0),
    (12, 'cfm', 1.6990107955, 0, 0, 2, 0, 0),             -- 0.028316846592 m3 per minute
    (13, 'kg/h', 9999999991, 0, 0, 2, 0, 0),
    (14, 'kg/s', 9999999992, 0, 3, 2, 0, 0),
    (15, 'lb/s', 9999999993, 0, 3, 2, 0, 0),
    (36, 'm/s', 1, 0, 1, 7, 0, 1),
    (37, 'ft/min', 0.00508, 0, 0, 7, 0, 0),
    (38, 'km/h', 0.2777777777777778, 0, 1, 7, 0, 0),
    (45, 'Pa', 1, 0, 0, 9, 0, 1),
    (46, 'kPa', 1000, 0, 3, 9, 0, 0),
    (47, 'mbar', 100, 0, 2, 9, 0, 0),
    (48, 'mmH2O', 9.80665, 0, 1, 9, 0, 0),
    (49, 'inH2O', 249.08891, 0, 2, 9, 0, 0),
    (61, 'W', 1, 0, 0, 10, 0, 0),
    (62, 'kW', 1000, 0, 2, 10, 0, 1),
    (63, 'hp', 745.69987, 0, 2, 10, 0, 0),
    (84, 'm', 1, 0, 0, 19, 0, 1),
    (85, 'ft', 0.3048, 0, 0, 19, 0, 0),
    (88, 'mm', 1, 0, 0, 13, 0, 1),
    (89, 'm', 1000, 0, 3, 13, 0, 0),
    (90, 'in', 25.4, 0, 1, 13, 0, 0),
    (108, 'kg/m3', 1, 0, 3, 17, 0, 1),
    (109, 'lb/ft3', 16.018463, 0, 4, 17, 0, 0),
    (122, 'rpm', 1, 0, 0, 20, 0, 1),
    (123, '1/s', 60, 0, 2, 20, 0, 0),
    (134, 'N', 1, 0, 0, 21, 0, 1),
    (135, 'kN', 1000, 0, 3, 21, 0, 0),
    (136, 'Nm', 1, 0, 1, 22, 0, 1),
    (137, 'kgf m', 9.80665, 0, 2, 22, 0, 0),
    (138, 'm', 1, 0, 1, 24, 0, 1),
    (139, 'ft', 0.3048, 0, 1, 24, 0, 0);

-- Blade materials: temperature range (degrees C) and allowed tip speeds
-- (m/s) up to TEMP15 and at MAXTEMP. IDCATEGORIA is the material id.
CREATE TABLE MATERIALI (
    IDCATEGORIA INTEGER PRIMARY KEY,
    DESCR TEXT NOT NULL,
    IDDESCR INTEGER,
    MINTEMP REAL NOT NULL,
    MAXTEMP REAL NOT NULL,
    TIPSPEED15 REAL NOT NULL,
    TIPSPEEDMAX REAL NOT NULL,
    TEMP15 REAL NOT NULL
);
INSERT INTO MATERIALI VALUES
    (1, 'PPG', 90201, -20, 80, 60, 45, 40),     -- glass-reinforced polypropylene
    (2, 'PAG', 90202, -40, 120, 75, 55, 60),    -- glass-reinforced polyamide
    (3, 'ALU', 90203, -40, 200, 95, 80, 100),   -- cast aluminium
    (4, 'ALUHT', 90204, -40, 300, 95, 60, 150); -- heat-treated aluminium

-- Series categories.
CREATE TABLE CATEGORIA (
    IDCATEGORIA INTEGER PRIMARY KEY,
    DESCR TEXT NOT NULL
);
INSERT INTO CATEGORIA VALUES (1, 'Axial fans, light duty'), (2, 'Axial fans, industrial'), (3, 'Axial fans, large');

-- Which materials each blade type is made of. IDSUBCAT is the blade type's
-- sub-category (its id), DESCR its name.
CREATE TABLE SUBCATEGORIA (
    IDSUBCAT INTEGER NOT NULL,
    DESCR TEXT NOT NULL,
    IDPALA INTEGER NOT NULL,
    IDMATERIALE INTEGER NOT NULL,
    IDCATEGORIA INTEGER
);
INSERT INTO SUBCATEGORIA VALUES
    (1, 'AXN sickle blade', 1, 1, 1),
    (1, 'AXN sickle blade', 1, 2, 1),
    (2, 'AXP profiled blade', 2, 2, 2),
    (2, 'AXP profiled blade', 2, 3, 2),
    (3, 'AXH high-pressure blade', 3, 3, 2),
    (4, 'AXL large blade', 4, 3, 3),
    (4, 'AXL large blade', 4, 4, 3),
    (5, 'AXR reversible blade', 5, 2, 2),
    (5, 'AXR reversible blade', 5, 3, 2);

-- Motor pole counts with their speed ranges (rpm) at 50 and 60 Hz.
CREATE TABLE POLI (
    IDPOLI INTEGER PRIMARY KEY,
    POLI INTEGER NOT NULL,
    GIRIMIN50 REAL NOT NULL,
    GIRIMAX50 REAL NOT NULL,
    GIRIMIN60 REAL NOT NULL,
    GIRIMAX60 REAL NOT NULL
);
-- A speed belongs to the poles whose range holds it (minimum included): a
-- fan turning at 1450 rpm on 50 Hz mains needs a 4-pole motor.
INSERT INTO POLI VALUES
    (1, 2, 1500, 3000, 1800, 3600),
    (2, 4, 1000, 1500, 1200, 1800),
    (3, 6, 750, 1000, 900, 1200),
    (4, 8, 0, 750, 0, 900);

-- Motor efficiency classes of the ErP check; MOTORE.EFF is IDEFF + 1.
-- RPMPOLIMOLT 1 means 50 Hz speed ranges, 1.2 the 60 Hz ones. IDEFF 2, 3
-- and 4 are no rated motors: the efficiency comes from a motor curve typed
-- by the user, from the regulation's default motor, or is typed directly.
CREATE TABLE EFFICIENZAMOTORE (
    IDEFF INTEGER PRIMARY KEY,
    IDDESCR INTEGER,
    RPMPOLIMOLT REAL NOT NULL,
    ORDEREFF INTEGER NOT NULL
);
INSERT INTO EFFICIENZAMOTORE VALUES
    (0, 90301, 1.0, 2),   -- IE2, 50 Hz
    (1, 90302, 1.0, 1),   -- IE3, 50 Hz
    (2, 90305, 1.0, 6),   -- motor curve
    (3, 90306, 1.0, 7),   -- the regulation's default motor
    (4, 90307, 1.0, 8),   -- efficiency typed by the user
    (5, 90303, 1.0, 3),   -- IE4, 50 Hz
    (6, 90304, 1.2, 4);   -- IE3, 60 Hz

-- Rated motors: power (kW), efficiency (%), class and pole count.
CREATE TABLE MOTORE (
    IDMOTORE INTEGER PRIMARY KEY,
    kW REAL NOT NULL,
    REND REAL NOT NULL,
    EFF INTEGER NOT NULL,
    POLI INTEGER NOT NULL
);
-- Nominal efficiencies of 4-pole 50 Hz motors by class (IEC 60034-30-1).
CREATE TEMP TABLE RENDIMENTI_4P (kW REAL PRIMARY KEY, IE2 REAL, IE3 REAL, IE4 REAL);
INSERT INTO RENDIMENTI_4P VALUES
    (0.12, 59.1, 64.8, 69.8),
    (0.18, 64.7, 69.9, 74.7),
    (0.25, 68.5, 73.5, 77.9),
    (0.37, 72.7, 77.3, 81.1),
    (0.55, 77.1, 80.8, 83.9),
    (0.75, 79.6, 82.5, 85.7),
    (1.1, 81.4, 84.1, 87.2),
    (1.5, 82.8, 85.3, 88.2),
    (2.2, 84.3, 86.7, 89.5),
    (3, 85.5, 87.7, 90.4),
    (4, 86.6, 88.6, 91.1),
    (5.5, 87.7, 89.6, 91.9),
    (7.5, 88.7, 90.4, 92.6),
    (11, 89.8, 91.4, 93.3),
    (15, 90.6, 92.1, 93.9),
    (18.5, 91.2, 92.6, 94.2),
    (22, 91.6, 93.0, 94.5),
    (30, 92.3, 93.6, 94.9),
    (37, 92.7, 93.9, 95.2),
    (45, 93.1, 94.2, 95.4),
    (55, 93.5, 94.6, 95.7),
    (75, 94.0, 95.0, 96.0),
    (90, 94.2, 95.2, 96.1),
    (110, 94.5, 95.4, 96.3),
    (132, 94.7, 95.6, 96.4),
    (160, 94.9, 95.8, 96.6),
    (200, 95.1, 96.0, 96.7);
-- Other pole counts fall below the 4-pole values, the more so the smaller
-- the motor: SCARTO x (1 + 0.5 / kW).
CREATE TEMP TABLE SCARTO_POLI (POLI INTEGER PRIMARY KEY, SCARTO REAL);
INSERT INTO SCARTO_POLI VALUES (2, -0.8), (4, 0), (6, -1.5), (8, -3.0);
INSERT INTO MOTORE (kW, REND, EFF, POLI)
    SELECT R.kW, ROUND(R.IE2 + S.SCARTO * (1 + 0.5 / R.kW), 1), 1, S.POLI
    FROM RENDIMENTI_4P R CROSS JOIN SCARTO_POLI S ORDER BY S.POLI, R.kW;
INSERT INTO MOTORE (kW, REND, EFF, POLI)
    SELECT R.kW, ROUND(R.IE3 + S.SCARTO * (1 + 0.5 / R.kW), 1), 2, S.POLI
    FROM RENDIMENTI_4P R CROSS JOIN SCARTO_POLI S ORDER BY S.POLI, R.kW;
INSERT INTO MOTORE (kW, REND, EFF, POLI)
    SELECT R.kW, ROUND(R.IE4 + S.SCARTO * (1 + 0.5 / R.kW), 1), 6, S.POLI
    FROM RENDIMENTI_4P R CROSS JOIN SCARTO_POLI S ORDER BY S.POLI, R.kW;
INSERT INTO MOTORE (kW, REND, EFF, POLI)
    SELECT R.kW, ROUND(R.IE3 + S.SCARTO * (1 + 0.5 / R.kW) + 0.5, 1), 7, S.POLI
    FROM RENDIMENTI_4P R CROSS JOIN SCARTO_POLI S ORDER BY S.POLI, R.kW;

-- Stored queries: SQL with ? placeholders, run by name. Queries of two
-- parameters take a blade type and -1 (rows meant for every blade type).
CREATE TABLE QUERIES (
    NAME TEXT PRIMARY KEY,
    SQL TEXT NOT NULL
);
INSERT INTO QUERIES VALUES
    ('qryPale', 'SELECT IDTIPOPALA, DESCR, IDDESCR FROM PALA ORDER BY IDTIPOPALA'),
    ('qryAngoliPerPala',
     'SELECT IDANGOLO, ANGOLO FROM ANGOLIPERPALA WHERE IDPALA = ? ORDER BY IDANGOLO'),
    ('qryGeometriePerPala',
     'SELECT DISTINCT IDGEOMETRIA, DESCRGEOMETRIA FROM GEOMETRIEPERPALA WHERE IDINFOPALA = ? OR IDINFOPALA = ? ORDER BY IDGEOMETRIA'),
    ('qryUnitaPerTipo',
     'SELECT ID, UNIT, EquivalentValue, OFFSET, DECIMAL, TYPE FROM [UNITA DI MISURA - DETAIL] WHERE TYPE = ? AND UK = 0 ORDER BY ID'),
    ('qryMaterialiPerPala',
     'SELECT DISTINCT M.IDCATEGORIA, M.DESCR, M.IDDESCR FROM MATERIALI M JOIN SUBCATEGORIA S ON M.IDCATEGORIA = S.IDMATERIALE WHERE S.IDPALA = ? OR S.IDPALA = ? ORDER BY M.IDCATEGORIA');

-- Version of the database (compared with the program's at start-up).
CREATE TABLE VERSIONE (VERSIONE TEXT);
INSERT INTO VERSIONE VALUES ('1.0.0');
