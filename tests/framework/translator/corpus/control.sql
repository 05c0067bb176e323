CREATE OR REPLACE FUNCTION CLASA(pVal IN NUMBER) RETURN VARCHAR2 IS
  vRez VARCHAR2(20);
  vI NUMBER := 0;
BEGIN
  IF pVal IS NULL THEN
    vRez := 'nimic';
  ELSIF pVal < 10 THEN
    vRez := 'mic';
  ELSIF pVal BETWEEN 10 AND 99 THEN
    vRez := 'mediu';
  ELSE
    vRez := 'mare';
  END IF;
  WHILE vI < 3 LOOP
    vI := vI + 1;
  END LOOP;
  LOOP
    vI := vI + 1;
    EXIT WHEN vI >= 5;
  END LOOP;
  CASE vI
    WHEN 5 THEN vRez := vRez || '5';
    ELSE vRez := vRez || '?';
  END CASE;
  RETURN vRez;
END;
/
