-- The attributes of the accounting types that the price changes read from the session's month
-- records: kept at sale price with price differences, differences registered, VAT in the price.
ALTER TABLE ioart_luna
    ADD COLUMN difpret     integer NOT NULL DEFAULT 0,
    ADD COLUMN diferente   integer NOT NULL DEFAULT 0,
    ADD COLUMN aretvaneex  integer NOT NULL DEFAULT 0;
