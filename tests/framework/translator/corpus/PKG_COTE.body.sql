CREATE OR REPLACE PACKAGE BODY PKG_COTE AS
  -- the package's own getter: no generated one replaces it
  FUNCTION GETCOTA RETURN NUMBER IS
  BEGIN
    RETURN COTA + 0.5;
  END;
END;
/
