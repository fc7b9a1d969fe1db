/* Sample PL/S program: clears a control block chain.               */
SAMPLE: PROCEDURE OPTIONS(REENTRANT);
  DECLARE CHAIN PTR(31);              /* first block                 */
  DECLARE 1 BLOCK BASED(CHAIN),
            2 NEXT PTR(31),
            2 COUNT FIXED(31);
  DECLARE TOTAL FIXED(31) INIT(0);
  DO WHILE(CHAIN ^= 0);
    TOTAL = TOTAL + COUNT;            /* keep a running total        */
    COUNT = 0;
    CHAIN = NEXT;
  END;
  IF TOTAL > 0 THEN
    CALL REPORT(TOTAL);
  ELSE
    GOTO FINISH;
FINISH:
  RETURN;
REPORT: PROCEDURE(VALUE);
  DECLARE VALUE FIXED(31);
  RETURN;
END REPORT;
END SAMPLE;
