-- Prices database of the demo catalogue (przinfo1.sqlite). The program only
-- checks its version; the price list is kept for the offers.

CREATE TABLE LISTINO (
    IDTIPOPALA INTEGER NOT NULL,
    DIAMETRO INTEGER NOT NULL,
    PREZZO REAL NOT NULL   -- list price of the impeller, EUR
);
-- A simple price rule: a base per blade type plus a share growing with the
-- square of the diameter.
CREATE TEMP TABLE BASE_PREZZO (IDTIPOPALA INTEGER PRIMARY KEY, BASE REAL, PER_M2 REAL);
INSERT INTO BASE_PREZZO VALUES (1, 60, 250), (2, 90, 420), (3, 120, 520), (4, 300, 610), (5, 150, 480);
CREATE TEMP TABLE DIAMETRI (IDTIPOPALA INTEGER, DIAMETRO INTEGER);
INSERT INTO DIAMETRI VALUES
    (1, 315), (1, 355), (1, 400), (1, 450), (1, 500), (1, 560), (1, 630), (1, 710), (1, 800),
    (2, 400), (2, 450), (2, 500), (2, 560), (2, 630), (2, 710), (2, 800), (2, 900), (2, 1000), (2, 1120), (2, 1250),
    (3, 500), (3, 560), (3, 630), (3, 710), (3, 800), (3, 900), (3, 1000),
    (4, 900), (4, 1000), (4, 1120), (4, 1250), (4, 1400), (4, 1600),
    (5, 630), (5, 710), (5, 800), (5, 900), (5, 1000), (5, 1120), (5, 1250);
INSERT INTO LISTINO
    SELECT D.IDTIPOPALA, D.DIAMETRO, ROUND(B.BASE + B.PER_M2 * (D.DIAMETRO / 1000.0) * (D.DIAMETRO / 1000.0), 0)
    FROM DIAMETRI D JOIN BASE_PREZZO B ON B.IDTIPOPALA = D.IDTIPOPALA
    ORDER BY D.IDTIPOPALA, D.DIAMETRO;

CREATE TABLE VERSIONE (VERSIONE TEXT);
INSERT INTO VERSIONE VALUES ('1.0.0');
