"""Hand-written tables of the country data generator.

DELETED_ENTITIES: the DXCC entities that no longer count for new contacts
(ARRL DXCC list, deleted entities), one tuple per entity:
  (DXCC number, ARRL prefix, name, continent, CQ zone, ITU zone,
   latitude (north positive), longitude (east positive),
   prefixes used while the entity counted (blank-separated),
   first valid date, last valid date)
Dates are YYYY-MM-DD; an empty start means "since the list began". The
coordinates are those of the entity's main place, to two decimals.

START_DATES: current entities that began after the list began, with the first
date from which contacts count (most of them replaced a deleted entity).
"""

DELETED_ENTITIES = [
    (2, "", "Abu Ail Is.", "AS", 21, 39, 13.9944, 42.75, "", "", "1991-03-30"),
    (8, "VQ9/a", "Aldabra", "AF", 39, 53, -9.42, 46.35, "VQ9", "", "1976-06-28"),
    (19, "KS4/b", "Bajo Nuevo", "NA", 8, 11, 15.87, -78.65, "KS4 HK0", "", "1981-12-31"),
    (23, "VQ9/b", "Blenheim Reef", "AF", 39, 41, -5.20, 72.47, "", "", "1975-06-30"),
    (25, "ZC5", "British North Borneo", "OC", 28, 54, 5.98, 116.07, "ZC5", "", "1963-09-15"),
    (26, "VQ6", "British Somaliland", "AF", 37, 48, 9.56, 44.06, "VQ6", "", "1960-06-30"),
    (28, "KZ5", "Canal Zone", "NA", 7, 11, 9.08, -79.68, "KZ5", "", "1979-09-30"),
    (30, "PK6", "Celebe & Molucca Is.", "OC", 28, 54, -1.50, 125.00, "PK6", "", "1963-04-30"),
    (39, "FH8", "Comoros", "AF", 39, 53, -11.70, 43.25, "FH8 FB8", "", "1975-07-05"),
    (42, "CR8/d", "Damao, Diu", "AS", 22, 41, 20.40, 72.83, "CR8", "", "1961-12-31"),
    (44, "VQ9/d", "Desroches", "AF", 39, 53, -5.68, 53.67, "VQ9", "", "1976-06-28"),
    (55, "VQ9/f", "Farquhar", "AF", 39, 53, -10.10, 51.17, "VQ9", "", "1976-06-28"),
    (57, "FQ8", "French Equatorial Africa", "AF", 36, 52, -4.27, 15.28, "FQ8", "", "1960-08-16"),
    (58, "FI8", "French Indo-China", "AS", 26, 49, 10.78, 106.70, "FI8", "", "1950-12-20"),
    (59, "FF8", "French West Africa", "AF", 35, 46, 14.70, -17.45, "FF8", "", "1960-06-19"),
    (67, "FN8", "French India", "AS", 22, 41, 11.93, 79.83, "FN8", "", "1954-10-31"),
    (68, "8Z5", "Kuwait/Saudi Arabia Neutral Zone", "AS", 21, 39, 28.50, 48.50, "8Z5", "", "1969-12-14"),
    (81, "DL/o", "Germany", "EU", 14, 28, 50.10, 8.68, "DL DJ DK DM", "", "1973-09-16"),
    (85, "PJ2/o", "Netherlands Antilles", "SA", 9, 11, 12.10, -68.93, "PJ2 PJ3 PJ4 PJ9", "", "2010-10-09"),
    (93, "FR7/g", "Geyser Reef", "AF", 39, 53, -12.35, 46.43, "", "", "1978-02-28"),
    (101, "CR8/g", "Goa", "AS", 22, 41, 15.50, 73.83, "CR8", "", "1961-12-31"),
    (102, "ZD4", "Gold Coast, Togoland", "AF", 35, 46, 5.55, -0.20, "ZD4", "", "1957-03-05"),
    (113, "EA9/i", "Ifni", "AF", 33, 37, 29.37, -10.17, "EA9", "", "1969-05-13"),
    (115, "I5", "Italian Somaliland", "AF", 37, 48, 2.03, 45.35, "I5", "", "1960-06-30"),
    (119, "PK1", "Java", "OC", 28, 54, -6.20, 106.80, "PK1 PK2 PK3", "", "1963-04-30"),
    (127, "VS9K/k", "Kamaran Is.", "AS", 21, 39, 15.35, 42.60, "VS9K", "", "1982-03-10"),
    (128, "UN1", "Karelo-Finnish Rep.", "EU", 16, 19, 61.80, 34.35, "UN1", "", "1960-06-30"),
    (134, "KH5K", "Kingman Reef", "OC", 31, 61, 6.40, -162.40, "KH5K", "", "2016-06-28"),
    (139, "VS9K/m", "Kuria Muria Is.", "AS", 21, 39, 17.50, 56.00, "VS9K", "", "1967-11-29"),
    (151, "R1MV", "Malyj Vysotskij Is.", "EU", 16, 29, 60.63, 28.57, "R1MV 4J1F", "", "2012-02-28"),
    (154, "4W/y", "Yemen Arab Rep.", "AS", 21, 39, 15.35, 44.20, "4W", "", "1990-05-21"),
    (155, "VS2", "Malaya", "AS", 28, 54, 3.15, 101.70, "VS2 9M2", "", "1963-09-15"),
    (164, "C9/m", "Manchuria", "AS", 24, 33, 41.80, 123.40, "C9", "", "1963-06-30"),
    (178, "1M", "Minerva Reef", "OC", 32, 62, -23.60, -178.90, "1M", "", "1972-06-15"),
    (183, "PK5", "Netherlands Borneo", "OC", 28, 54, 0.00, 113.00, "PK5", "", "1963-04-30"),
    (184, "JZ0", "Netherlands New Guinea", "OC", 28, 51, -2.50, 140.70, "JZ0", "", "1963-04-30"),
    (186, "VO/n", "Newfoundland, Labrador", "NA", 5, 9, 47.56, -52.71, "VO1 VO2 VO6", "", "1949-03-31"),
    (193, "KR6", "Okinawa (Ryukyu Is.)", "AS", 25, 45, 26.20, 127.70, "KR6 KR8", "", "1972-05-14"),
    (194, "7J1", "Okino Tori-shima", "AS", 27, 45, 20.42, 136.08, "7J1", "", "1976-05-01"),
    (196, "ZC6", "Palestine", "AS", 20, 39, 31.77, 35.20, "ZC6", "", "1968-06-30"),
    (198, "VK9/p", "Papua Territory", "OC", 28, 51, -9.45, 147.18, "VK9", "", "1975-09-15"),
    (200, "CR8/t", "Portuguese Timor", "OC", 28, 54, -8.55, 125.57, "CR8 CR10", "", "1976-07-16"),
    (208, "OQ0", "Ruanda-Urundi", "AF", 36, 52, -3.38, 29.36, "OQ0", "", "1962-06-30"),
    (210, "9S4", "Saar", "EU", 14, 28, 49.23, 7.00, "9S4", "", "1957-03-31"),
    (218, "OK/o", "Czechoslovakia", "EU", 15, 28, 50.08, 14.42, "OK OL OM", "", "1992-12-31"),
    (220, "VS4", "Sarawak", "OC", 28, 54, 1.55, 110.35, "VS4", "", "1963-09-15"),
    (226, "8Z4", "Saudi Arabia/Iraq Neutral Zone", "AS", 21, 39, 29.10, 45.50, "8Z4", "", "1981-12-25"),
    (228, "KS4/s", "Serrana Bank & Roncador Cay", "NA", 7, 11, 14.40, -80.30, "KS4 HK0", "", "1981-09-16"),
    (229, "DM", "German Dem. Rep.", "EU", 14, 28, 52.52, 13.40,
     "DM DT Y2 Y3 Y4 Y5 Y6 Y7 Y8 Y9", "1973-09-17", "1990-10-02"),
    (231, "AC3", "Sikkim", "AS", 22, 41, 27.33, 88.62, "AC3", "", "1975-04-30"),
    (243, "7O/p", "People's Dem. Rep. of Yemen", "AS", 21, 39, 12.80, 45.03, "7O VS9A", "", "1990-05-21"),
    (244, "ST0", "Southern Sudan", "AF", 34, 47, 4.85, 31.60, "ST0", "", "1994-12-31"),
    (255, "PJ7/o", "Sint Maarten, Saba, St. Eustatius", "NA", 8, 11, 18.03, -63.05,
     "PJ5 PJ6 PJ7 PJ8", "", "2010-10-09"),
    (258, "PK4", "Sumatra", "OC", 28, 54, 3.58, 98.67, "PK4", "", "1963-04-30"),
    (261, "KS4/w", "Swan Is.", "NA", 7, 11, 17.40, -83.93, "KS4", "", "1972-08-31"),
    (264, "CN2", "Tangier", "AF", 33, 37, 35.77, -5.80, "CN2 EK", "", "1960-06-30"),
    (267, "VK9/n", "Terr. New Guinea", "OC", 28, 51, -6.20, 146.00, "VK9", "", "1975-09-15"),
    (268, "AC4", "Tibet", "AS", 23, 41, 29.65, 91.10, "AC4", "", "1974-05-01"),
    (271, "MF2", "Trieste", "EU", 15, 28, 45.65, 13.77, "MF2 I1", "", "1957-03-31"),
    (307, "VQ1", "Zanzibar", "AF", 37, 53, -6.16, 39.19, "VQ1 5H1", "", "1974-06-30"),
    (488, "ZS9", "Walvis Bay", "AF", 38, 57, -22.95, 14.50, "ZS9", "", "1994-02-28"),
    (493, "ZS0", "Penguin Is.", "AF", 38, 57, -26.60, 15.15, "ZS0 ZR0", "", "1994-02-28"),
]

START_DATES = {
    230: "1973-09-17",  # Fed. Republic of Germany, after Germany (81)
    492: "1990-05-22",  # Yemen, after the two Yemeni republics (154, 243)
    497: "1991-06-26",  # Croatia
    499: "1991-06-26",  # Slovenia
    502: "1991-09-08",  # North Macedonia
    501: "1991-10-15",  # Bosnia-Herzegovina
    503: "1993-01-01",  # Czech Republic, after Czechoslovakia (218)
    504: "1993-01-01",  # Slovak Republic, after Czechoslovakia (218)
    510: "1999-02-01",  # Palestine
    511: "2002-05-20",  # Timor-Leste
    514: "2006-06-28",  # Montenegro
    516: "2007-12-14",  # Saint Barthelemy
    517: "2010-10-10",  # Curacao, after the Netherlands Antilles (85)
    518: "2010-10-10",  # Sint Maarten, after 255
    519: "2010-10-10",  # Saba & St. Eustatius, after 255
    520: "2010-10-10",  # Bonaire, after the Netherlands Antilles (85)
    521: "2011-07-14",  # Republic of South Sudan
    522: "2018-01-21",  # Republic of Kosovo
}
