-- Tulve's database: six tables. The program never creates them; the build makes the first
-- database file from this script and the default model of src/data/ModeloPorDefecto.cpp.
--
-- Defaults: Yes/No columns (BOOLEAN) are never null and default to false (0). Every other
-- column has no default of its own: a column left unset when a row is appended holds NULL,
-- which the program reads as 0 (numbers) or as an empty text.
--
-- Declared types are read by the program to type its fields: INTEGER, REAL, TEXT(n), BOOLEAN;
-- INTEGER PRIMARY KEY AUTOINCREMENT is an autonumber.

CREATE TABLE Datos (
    DatoID            INTEGER PRIMARY KEY AUTOINCREMENT,
    DatoModeloNombre  TEXT(50),
    DatoPorcPrenez    REAL,
    DatoPorcDTT       REAL,
    DatoMortandad     REAL,
    DatoPorcCUT       REAL,
    DatoPorcToros     REAL,
    DatoEdadServicio  INTEGER,
    DatoRepConTer     REAL,
    DatoVaca2         REAL,
    DatoPorcVtaTer    REAL,
    DatoPorcVtaVaq    REAL,
    DatoVidaToros     INTEGER,
    DatoTierra        REAL,
    DatoMejoras       REAL,
    DatoReponer       REAL,
    DatoCompraVac     REAL,
    DatoRepVaqInt     REAL
);

CREATE TABLE Superficies (
    SuperficieID          INTEGER PRIMARY KEY AUTOINCREMENT,
    SuperficieDatoID      INTEGER,
    SuperficieNombre      TEXT(50),
    SuperficieSuperficie  REAL,
    SuperficieRac_Ha_Ano  INTEGER,
    SuperficieRac_Ha_Dia  REAL,
    SuperficieCosto       BOOLEAN NOT NULL DEFAULT 0,
    SuperficiePrecio      REAL,
    SuperficieOcupacion   INTEGER,
    SuperficieAmortiza    BOOLEAN NOT NULL DEFAULT 0,
    SuperficieDuracion    INTEGER
);
CREATE INDEX SuperficiesDatoID ON Superficies (SuperficieDatoID);

CREATE TABLE Haciendas (
    HaciendaID         INTEGER PRIMARY KEY AUTOINCREMENT,
    HaciendaDatoID     INTEGER,
    HaciendaCV         TEXT(1),
    HaciendaCategoria  TEXT(50),
    HaciendaPeso       INTEGER,
    HaciendaPrecio     REAL,
    HaciendaUnidad     TEXT(5),
    HaciendaGastos     REAL
);
CREATE INDEX HaciendasDatoID ON Haciendas (HaciendaDatoID);

CREATE TABLE Costos (
    CostoID      INTEGER PRIMARY KEY AUTOINCREMENT,
    CostoDatoID  INTEGER,
    CostoTipo    TEXT(1),
    CostoNombre  TEXT(50),
    CostoPrecio  REAL,
    CostoUnidad  TEXT(5)
);
CREATE INDEX CostosDatoID ON Costos (CostoDatoID);

CREATE TABLE HacParams (
    HacParamID         INTEGER PRIMARY KEY AUTOINCREMENT,
    HacParamDatoID     INTEGER,
    HacParamCategoria  TEXT(5),
    HacParamNombre     TEXT(50),
    HacParamPeso       INTEGER,
    HacParamEV         REAL
);
CREATE INDEX HacParamsDatoID ON HacParams (HacParamDatoID);

-- Exactly one row: the current model.
CREATE TABLE Estado (
    EstadoDatoID  INTEGER
);
