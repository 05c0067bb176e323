-- Demo data of the lookups: partner 204 blocked with its reason (205 with BLOCAT 2), with its
-- CRM records (payment mode 2 from 01.2024, 3 from 01.03.2024, 4 from 06.2024), a transfer-rate
-- percent, price analysis and split VAT; person 1 (user 1) a sales agent; an accepted customer
-- offer of coffee in March 2024.
SET search_path TO firma1, qormadmin, public;

INSERT INTO npart (codpart, den_part, blocat, infoblocat, proccurstransf, tipanalizapret,
                   splittva, nranalitice) VALUES
    (204, 'CLIENT BLOCAT SRL', 1, 'Facturi neachitate', 1.5, 1, '1', 2),
    (205, 'CLIENT ATENTIONAT SRL', 2, 'Doar cu plata in avans', 0, 0, 'nu', 0);
INSERT INTO npart1crm (codnpart1crm, codpart, datastart, modplata) VALUES
    (1, 204, '2024-01-01', 2), (2, 204, '2024-03-01', 3), (3, 204, '2024-06-01', 4);
UPDATE npers SET agent = 1 WHERE codpers = 1;
INSERT INTO valatrexceptii (codarticol, codvalatr) VALUES (10, 7);
INSERT INTO oferta (codoferta, tipdoc, ofertat, datastart, dataend) VALUES
    (250, 51, 1, '2024-03-01', '2024-03-31');
INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret) VALUES (250, 250, 1010, 40);
